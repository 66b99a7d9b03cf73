/*
 * Lays printer bytes out on a grid of character cells and draws each page through cairo into a
 * PDF. PdfPages fills the grid in feed(), draws it in end_page() and passes the document's bytes
 * to a sink. PdfPrinter supplies a sink that writes to a temporary file, which gets its final name
 * in end_job() only if the job succeeded and drew a page. A failed write sets the status in
 * Drawing, which print() and end_job() copy into the printer's own. pdf_document() uses the same
 * pages with a string as the sink.
 */
#include "platform/host_printer_pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/atomic_file.h"
#include "platform/cp437.h"
#include "platform/host_printer.h"

namespace orvk20::platform {

namespace {

namespace status = printer_status;

// A4 in points. The text block is narrower than A4 and shorter than Letter,
// and centred, so that either paper takes a page whole.
constexpr double kPageWidth = 595.276;
constexpr double kPageHeight = 841.89;
constexpr std::size_t kColumns = 80;
// 61 lines of 12 points take 732 points, within the 792 of a Letter sheet.
constexpr std::size_t kLines = 61;
constexpr double kFontSize = 10.0;
constexpr double kLinePitch = 12.0;  // six lines an inch
constexpr const char* kFont = "DejaVu Sans Mono";

// Counts the living PdfPages, since the font data released with the last one is shared by them
// all.
int g_open_documents = 0;

}  // namespace

// Cairo keeps this object's address as the closure for write_out(), so it must not move while the
// surface lives; PdfPages holds it by pointer.
struct PdfPages::Drawing {
  explicit Drawing(Sink to) : sink(std::move(to)) {}

  Sink sink;
  std::uint8_t status = status::kReady;
  bool finished = false;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  cairo_scaled_font_t* font = nullptr;
  double column_pitch = 0;
  double left = 0;
  double first_baseline = 0;

  static cairo_status_t write_out(void* closure, const unsigned char* data, unsigned int length) {
    auto* d = static_cast<Drawing*>(closure);
    // The first failure sticks: the sink is not called again, and cairo is told of a write error
    // each time.
    if (d->status == status::kReady) d->status = d->sink({data, length});
    return d->status == status::kReady ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
  }

  void draw_line(const std::string& cells, std::size_t line) {
    std::string text;
    std::vector<std::size_t> columns;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      // Blanks are not drawn, but the column of each remaining character is kept: "A  B" gives the
      // text "AB" with columns 0 and 3.
      if (cells[c] == ' ') continue;
      text += cp437_to_utf8(static_cast<std::uint8_t>(cells[c]));
      columns.push_back(c);
    }
    if (columns.empty()) return;
    cairo_glyph_t* glyphs = nullptr;
    int glyph_count = 0;
    cairo_text_cluster_t* clusters = nullptr;
    int cluster_count = 0;
    cairo_text_cluster_flags_t flags{};
    if (cairo_scaled_font_text_to_glyphs(font, 0, 0, text.data(), static_cast<int>(text.size()), &glyphs, &glyph_count,
                                         &clusters, &cluster_count, &flags) != CAIRO_STATUS_SUCCESS) {
      return;
    }
    // Each glyph in its own column, whatever the font's advances.
    const double baseline = first_baseline + static_cast<double>(line) * kLinePitch;
    for (int i = 0; i < glyph_count; ++i) {
      // Glyph i is taken to stand for character i; should the font give more glyphs than
      // characters, the extra ones land in the last column.
      const std::size_t column = columns[std::min<std::size_t>(static_cast<std::size_t>(i), columns.size() - 1)];
      glyphs[i].x = left + static_cast<double>(column) * column_pitch;
      glyphs[i].y = baseline;
    }
    // The text and clusters go along with the glyphs so that the PDF can map them back to
    // characters.
    cairo_show_text_glyphs(cr, text.data(), static_cast<int>(text.size()), glyphs, glyph_count, clusters, cluster_count,
                           flags);
    cairo_glyph_free(glyphs);
    cairo_text_cluster_free(clusters);
  }
};

PdfPages::PdfPages(Sink sink) : drawing_(std::make_unique<Drawing>(std::move(sink))) {
  ++g_open_documents;
  Drawing& d = *drawing_;
  d.surface = cairo_pdf_surface_create_for_stream(&Drawing::write_out, &d, kPageWidth, kPageHeight);
  cairo_pdf_surface_set_metadata(d.surface, CAIRO_PDF_METADATA_CREATOR, "orvk20");
  d.cr = cairo_create(d.surface);
  cairo_select_font_face(d.cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(d.cr, kFontSize);
  cairo_set_source_rgb(d.cr, 0, 0, 0);
  // Borrowed from the cairo context, which owns it, so the destructor does not release it.
  d.font = cairo_get_scaled_font(d.cr);
  cairo_font_extents_t extents{};
  cairo_scaled_font_extents(d.font, &extents);
  // Without a usable advance the pitch is 6 points: 80 columns take 480, leaving a left margin of
  // about 57.6.
  d.column_pitch = extents.max_x_advance > 0 ? extents.max_x_advance : kFontSize * 0.6;
  d.left = (kPageWidth - static_cast<double>(kColumns) * d.column_pitch) / 2;
  // Half of what 732 points of lines leave free on the page is about 54.9; the ascent is added
  // because glyphs are placed by their baseline.
  d.first_baseline = (kPageHeight - static_cast<double>(kLines) * kLinePitch) / 2 + extents.ascent;
}

PdfPages::~PdfPages() {
  Drawing& d = *drawing_;
  // A document given up is not written any further.
  if (!d.finished) d.status = status::kFailed;
  // Destroying an unfinished surface finishes it and calls write_out() again, so the failed status
  // must already be set for those bytes to be refused.
  cairo_destroy(d.cr);
  cairo_surface_destroy(d.surface);
  // The fonts and the font configuration go with the last document: a
  // program that prints now and then does not keep them between jobs.
  if (--g_open_documents == 0) {
    // Cairo's cached fonts refer to fontconfig data, so they go before FcFini(), and only after
    // the surface and context are destroyed.
    cairo_debug_reset_static_data();
    FcFini();
  }
}

void PdfPages::feed(std::uint8_t byte) {
  switch (byte) {
    case '\r':
      column_ = 0;
      return;
    case '\n':
      // Moves down without returning to column 0, so "AB\nC" puts C in column 2. The page break
      // waits for the next byte that is not a control code, so line feeds at the end of a job add
      // no sheet.
      ++line_;
      return;
    case '\f':
      end_page();
      return;
    default:
      break;
  }
  // What a printer takes for control codes is not drawn.
  if (byte < 0x20 || byte == 0x7F) return;
  // A page longer than a sheet goes on on the next one.
  if (line_ >= kLines) end_page();
  // Lines and cells are made only as far as they are reached; a new cell starts as a blank.
  if (lines_.size() <= line_) lines_.resize(line_ + 1);
  std::string& cells = lines_[line_];
  if (cells.size() <= column_) cells.resize(column_ + 1, ' ');
  // A later byte replaces an earlier one in the same cell: "A\rB" leaves only B.
  cells[column_++] = static_cast<char>(byte);
}

void PdfPages::end_page() {
  bool drawn = false;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].find_first_not_of(' ') == std::string::npos) continue;
    // The index is the line's place on the page, so skipped blank lines keep their height.
    drawing_->draw_line(lines_[i], i);
    drawn = true;
  }
  // A form feed on an empty page prints no blank sheet.
  if (drawn) {
    cairo_show_page(drawing_->cr);
    ++pages_;
  }
  lines_.clear();
  line_ = 0;
  column_ = 0;
}

std::uint8_t PdfPages::finish() {
  Drawing& d = *drawing_;
  // The last page may lack a form feed, so it is drawn before the surface is finished.
  end_page();
  cairo_surface_finish(d.surface);
  d.finished = true;
  // Finishing can still write through the sink, so the status is read only now. A status from the
  // sink goes before cairo's own error, which could only say that the write failed.
  if (d.status == status::kReady && cairo_surface_status(d.surface) != CAIRO_STATUS_SUCCESS) d.status = status::kFailed;
  return d.status;
}

std::uint8_t PdfPages::status() const {
  return drawing_->status;
}

PdfPrinter::PdfPrinter(std::string folder, const CriticalErrors& critical, Clock& clock)
    : folder_(std::move(folder)), critical_(critical), clock_(clock) {}

PdfPrinter::~PdfPrinter() {
  discard();
}

std::uint8_t PdfPrinter::status() {
  return job_open_ ? status_ : folder_status(folder_);
}

std::uint8_t PdfPrinter::print(std::uint8_t byte) {
  if (!job_open_) open_job();
  // Also guards pages_, which is null when open_job() failed. Later bytes of a failed job are
  // dropped.
  if (status_ != status::kReady) return status_;
  pages_->feed(byte);
  status_ = pages_->status();
  return status_;
}

void PdfPrinter::open_job() {
  job_open_ = true;
  status_ = status::kReady;
  failure_text_.clear();
  last_file_.clear();
  const std::string folder = folder_.empty() ? "." : folder_;
  // This name only tells where the temporary file belongs; keep_document() makes the final one.
  Result<TemporaryFile> file = open_temporary_beside((std::filesystem::path(folder) / "ORVK20.PDF").string());
  if (!file) {
    status_ = disk_full(file.code()) ? status::kPaperOut : status::kNotReady;
    failure_text_ = folder + ": " + file.reason();
    return;
  }
  fd_ = std::move(file->fd);
  temporary_ = std::move(file->path);
  // The sink writes through fd_ and this object, so end_job() and abandon_job() drop the pages
  // before they close the file.
  pages_ = std::make_unique<PdfPages>([this](std::span<const std::uint8_t> bytes) { return write_out(bytes); });
}

// A full disk asks the critical-error handler, which may have it retried.
std::uint8_t PdfPrinter::write_out(std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_.get(), bytes.data(), bytes.size());
    if (n > 0) {
      bytes = bytes.subspan(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && disk_full(errno)) {
      // On a retry the loop goes on with the bytes still unwritten, so nothing is written twice.
      if (critical_.ask(kPaperOutError) != CriticalAnswer::retry) return status::kPaperOut;
    } else {
      failure_text_ = folder_ + ": " + std::strerror(errno);
      return status::kFailed;
    }
  }
  return status::kReady;
}

std::uint8_t PdfPrinter::end_job() {
  if (!job_open_) return status::kReady;
  int pages = 0;
  if (status_ == status::kReady) {
    status_ = pages_->finish();
    // Read before the pages are dropped. A job that drew nothing counts 0: it leaves no file and
    // still ends with the status ready.
    pages = pages_->pages();
  }
  pages_.reset();
  if (status_ == status::kReady && pages > 0) {
    const std::string folder = folder_.empty() ? "." : folder_;
    if (Result<std::string> kept = keep_document(folder)) {
      last_file_ = std::move(*kept);
    } else {
      status_ = disk_full(kept.code()) ? status::kPaperOut : status::kFailed;
      failure_text_ = folder + ": " + kept.reason();
    }
  }
  discard();
  job_open_ = false;
  const std::uint8_t result = status_;
  status_ = status::kReady;
  return result;
}

// The whole document made durable under a name of its own in the folder.
Result<std::string> PdfPrinter::keep_document(const std::string& folder) {
  // Synced and closed before it gets its final name, so an error from either keeps an incomplete
  // document from being published.
  if (::fsync(fd_.get()) != 0) return system_failure(errno);
  if (const int error = fd_.close()) return system_failure(error);
  const DateTime t = clock_.now();
  char name[40];
  // The name takes 26 characters with a four-digit year, well within the buffer.
  std::snprintf(name, sizeof name, "ORVK20-%04d%02d%02d-%02d%02d%02d.pdf", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return publish_new_file(temporary_, (std::filesystem::path(folder) / name).string());
}

std::uint8_t PdfPrinter::abandon_job() {
  // Dropped without finish(), so the destructor refuses whatever cairo still wants to write.
  pages_.reset();
  discard();
  job_open_ = false;
  status_ = status::kReady;
  return status::kReady;
}

// Whatever is left of the job under its temporary name goes.
void PdfPrinter::discard() {
  fd_.close();
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  // With the path cleared, a second call, as from the destructor, unlinks nothing.
  temporary_.clear();
}

std::string pdf_document(const std::string& printer_bytes) {
  // Declared before the pages, so that it outlives the sink that refers to it.
  std::string document;
  PdfPages pages([&document](std::span<const std::uint8_t> bytes) {
    document.append(bytes.begin(), bytes.end());
    return status::kReady;
  });
  for (char c : printer_bytes) pages.feed(static_cast<std::uint8_t>(c));
  pages.finish();
  return document;
}

}  // namespace orvk20::platform
