#include "tool.h"

int main(int argc, char** argv) {
  orvk20::codeplug_tool::HostLines lines;
  return orvk20::codeplug_tool::run_tool(argc, argv, lines);
}
