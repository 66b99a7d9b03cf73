/*
 * Edits the 5-tone sequence, the DTMF digits, the millisecond times and the encoding of two
 * channels. Field numbers steer everything: step and accept choose the kind of value by number and
 * work out array indexes from it. The open method reads the radio data into the fields, and accept
 * writes a valid entry straight back, so nothing is kept for the moment of leaving. A tone and its
 * duration belong together: the duration is on the screen only while its tone is set.
 */
#include "screens/ptt_encoding_screen.h"

#include <string>
#include <string_view>

#include "codeplug/text.h"
#include "screens/codeplug_screen.h"
#include "screens/ptt_encoding_rules.h"
#include "ui/menu.h"

namespace orvk20::screens {

namespace {
// The numbers run as tones 1 to 5, durations 6 to 10, then the single fields 11 to 15 and the two
// channels 16 and 17. The range tests below and the index arithmetic depend on this order.
constexpr int kFields = 17;
constexpr int kSelections = 6;
constexpr int kFirstDuration = 6;
constexpr int kFiveToneGapField = 11, kDigitSequenceField = 12, kDigitDurationField = 13, kDigitGapField = 14,
              kRepeaterDelayField = 15;
constexpr int kFirstChannel = 16;
constexpr int kDurationWidth = 5;
constexpr int kTimeWidth = 4;
// The value kOwnPrompt stays on the durations and times, the fields for which prepare_edit writes
// the message lines itself.
constexpr int kTonePrompt = 12, kValuePrompt = 11, kOwnPrompt = -1;
// Selection list entries of the channel encodings.
constexpr int kFirstEncoding = 4, kLastEncoding = 6;

bool tone_field(int n) {
  return n < kFirstDuration;
}
bool duration_field(int n) {
  return n >= kFirstDuration && n < kFiveToneGapField;
}
bool time_field(int n) {
  return n == kFiveToneGapField || n == kDigitDurationField || n == kDigitGapField || n == kRepeaterDelayField;
}

// Each form fills six characters with the number at the left: 8500 gives "850.0 " and 10500 gives
// "1050.0". The width has to stay equal because edit_current cuts or pads an entry to the stored
// value's length.
std::string tone_text(std::int32_t tone) {
  if (tone == 0) return "Blank ";
  if (tone >= 10000) return codeplug::tenths_text(tone, 6, ' ');
  return codeplug::tenths_text(tone, 5, ' ') + " ";
}
std::string duration_text(std::int32_t ms) {
  std::string text = std::to_string(ms);
  // Puts the blanks behind the number, so 50 becomes "50" and three blanks.
  text.resize(kDurationWidth, ' ');
  return text;
}
std::string time_text(std::int32_t ms) {
  return long_text(ms, kTimeWidth, ' ');
}
// The field's numeric range, kept in its selection bounds: for a tone, its 50 Hz steps.
void set_range(ui::form_field& f, codeplug::ValueField field) {
  // Takes the first rule alone. The bounds are tenths of a hertz or milliseconds rather than list
  // entries, so these fields must not be stepped or matched through the selection list.
  const codeplug::ValueRule range = codeplug::value_limit_of(field, false, {}).rule_list().front();
  f.select_first = range.lowest;
  f.select_last = range.highest;
}

class PttEncodingScreen final : public CodeplugScreen {
 public:
  // Typing is allowed on every field, the channel encodings included; text typed there still has
  // to match one of the list entries.
  PttEncodingScreen(ui::Ui& ui, codeplug::CodeplugSession& session)
      : CodeplugScreen(ui, session, {":PTT ENCODING", kFields, kSelections, true, kOwnPrompt, 7001}) {}

 private:
  int open() override;
  int home_field() const override { return 1; }
  void prepare_edit(int n) override;
  Verdict step(int n, bool up, std::string& buffer) override;
  Verdict accept(int n, std::string& buffer) override;

  void draw_fixed_texts();
  Verdict accept_tone(int i, std::string& buffer);
  // What a millisecond field holds.
  struct Time {
    // Refers into the radio data, so assigning to it changes the codeplug at once.
    std::int32_t& ms;
    codeplug::ValueField field;
  };
  Time time_of(int n);
  std::string text_of_time(int n, std::int32_t ms) const {
    return duration_field(n) ? duration_text(ms) : time_text(ms);
  }
};

void PttEncodingScreen::draw_fixed_texts() {
  ui::Screen& screen = ui_.screen;
  ui::heading(screen, 29, "PTT ENCODING");
  screen.write_at(4, 4, "5 TONE ENCODER");
  screen.write_at(42, 4, "DTMF ANI");
  screen.write_at(13, 6, "FREQUENCY");
  screen.write_at(24, 6, "DURATION");
  // Rows 8 to 12 have to agree with the rows open gives the tones and durations. These names are
  // not field labels, so hiding a duration leaves them standing.
  for (int i = 0; i < kFiveTones; ++i) screen.write_at(5, 8 + i, "TONE " + std::to_string(i + 1));
  screen.write_at(42, 10, "GENERAL");
}

int PttEncodingScreen::open() {
  draw_fixed_texts();
  // Entries 4 to 6 must keep the order of PttEncoding and of kEncodings below, since accept turns
  // the matched position into the enum by subtracting 1.
  selection_list() = {"Blank", "2050.0", " 850.0", "    None", "DTMF ANI", "  5 Tone"};
  const codeplug::radio_data& d = data();
  for (int i = 0; i < kFiveTones; ++i) {
    ui::form_field& tone = field(1 + i);
    tone.column = 15;
    tone.row = 8 + i;
    tone.value = tone_text(d.five_tone_freq[i]);
    set_range(tone, codeplug::ValueField::five_tone_freq);
    tone.prompt_no = kTonePrompt;
    ui::form_field& duration = field(kFirstDuration + i);
    duration.column = 26;
    duration.row = 8 + i;
    duration.value = duration_text(d.five_tone_ms[i]);
    set_range(duration, codeplug::ValueField::five_tone_ms);
    duration.help_no = 7002;
    // The hidden duration already has its value and position, so accept_tone can bring it up by
    // changing the access and drawing it.
    if (d.five_tone_freq[i] == 0) duration.access = ui::kAccessHidden;
  }
  struct Labelled {
    int n;
    const char* label;
    std::size_t width;
    int column, row;
    int help;
  };
  for (const Labelled& l : {
           Labelled{kFiveToneGapField, "INTER-TONE DELAY", 21, 5, 14, 7003},
           Labelled{kDigitSequenceField, "DIGIT SEQUENCE", 24, 43, 6, 7004},
           Labelled{kDigitDurationField, "DIGIT DURATION", 30, 43, 7, 7005},
           Labelled{kDigitGapField, "INTER-TONE DELAY", 30, 43, 8, 7006},
           Labelled{kRepeaterDelayField, "REPEATER ACCESS DELAY", 30, 43, 11, 7007},
           Labelled{kFirstChannel, "CHANNEL 1 ENABLE", 26, 43, 13, 7008},
           Labelled{kFirstChannel + 1, "CHANNEL 2 ENABLE", 26, 43, 14, 7008},
       }) {
    ui::form_field& f = field(l.n);
    f.label = pad_dots(l.label, l.width);
    f.column = l.column;
    f.row = l.row;
    f.help_no = l.help;
    // The digit sequence and the channels are not times and get their values after the loop.
    if (time_field(l.n)) {
      const Time time = time_of(l.n);
      f.value = time_text(time.ms);
      set_range(f, time.field);
    }
  }
  field(kDigitSequenceField).value = digit_sequence_text(d.dtmf_digits);
  field(kDigitSequenceField).prompt_no = kValuePrompt;
  static const char* const kEncodings[3] = {"    None", "DTMF ANI", "  5 Tone"};
  for (int channel = 0; channel < 2; ++channel) {
    ui::form_field& f = field(kFirstChannel + channel);
    f.value = kEncodings[static_cast<int>(ptt_encoding(d, channel))];
    f.select_first = kFirstEncoding;
    f.select_last = kLastEncoding;
    f.prompt_no = ui::kPromptUpDownSelect;
  }
  return 1;
}

PttEncodingScreen::Time PttEncodingScreen::time_of(int n) {
  using codeplug::ValueField;
  codeplug::radio_data& d = data();
  switch (n) {
    case kFiveToneGapField:
      return {d.five_tone_gap_ms, ValueField::five_tone_gap_ms};
    case kDigitDurationField:
      return {d.dtmf_digit_ms, ValueField::dtmf_digit_ms};
    case kDigitGapField:
      return {d.dtmf_gap_ms, ValueField::dtmf_gap_ms};
    case kRepeaterDelayField:
      return {d.repeater_delay_ms, ValueField::repeater_delay_ms};
    default:
      // Meant for the durations: field 8 gives five_tone_ms[2]. A tone, digit or channel number
      // must not be passed in, as its index would fall outside the five times.
      return {d.five_tone_ms[n - kFirstDuration], ValueField::five_tone_ms};
  }
}

void PttEncodingScreen::prepare_edit(int n) {
  if (duration_field(n) || time_field(n)) {
    ui_.message_line1 = "Enter Value In Milliseconds Or";
    ui_.message_line2 = "Use UP / DOWN Arrows To Select.";
  } else {
    // Removes the second line that editing a time may have left behind.
    ui_.message_line2.clear();
  }
}

Verdict PttEncodingScreen::step(int n, bool up, std::string& buffer) {
  if (tone_field(n)) {
    // Steps from the stored tone. There is no result for a blank tone that may not be set, such as
    // tone 3 while tone 2 is blank; the buffer then stays equal to the value and the key does
    // nothing, without a beep.
    const std::optional<std::int32_t> tone = step_five_tone(n - 1, data().five_tone_freq, up);
    if (tone) buffer = tone_text(*tone);
    return kAccepted;
  }
  if (n == kDigitSequenceField) return refused(kNoStatus);
  if (n >= kFirstChannel) return step_selection(n, up, buffer);
  const Time time = time_of(n);
  // When the step gives the same number again, the text is unchanged and edit_current does not
  // call accept.
  buffer = text_of_time(n, step_milliseconds(time.field, time.ms, up));
  return kAccepted;
}

Verdict PttEncodingScreen::accept(int n, std::string& buffer) {
  codeplug::radio_data& d = data();
  if (tone_field(n)) return accept_tone(n - 1, buffer);
  if (n == kDigitSequenceField) {
    const std::optional<std::string> digits = digit_sequence_entry(buffer);
    if (!digits) return refused(ui::kStatusNotValidEntry);
    // Shows what is really kept: "12 34" comes back as "12" and eight blanks, which also gives the
    // loop below its ten characters.
    buffer = *digits;
    // Stores character codes, not digit values: "5" is kept as 53 in ASCII, and an unused place as
    // the code of a blank.
    for (std::size_t i = 0; i < d.dtmf_digits.size(); ++i) d.dtmf_digits[i] = static_cast<unsigned char>(buffer[i]);
    return kAccepted;
  }
  if (n >= kFirstChannel) {
    const int choice = match_selection(n, buffer);
    if (choice == 0) return refused(ui::kStatusNotValidEntry);
    // "DTMF ANI" is the second entry of the range, so choice 2 becomes 1, dtmf_ani. Field 17 gives
    // channel index 1.
    set_ptt_encoding(d, n - kFirstChannel, static_cast<PttEncoding>(choice - 1));
    return kAccepted;
  }
  const Time time = time_of(n);
  const std::optional<int> ms = read_whole_number(buffer);
  // Both checks come before the write, so a refused number leaves the codeplug as it was.
  if (!ms || !milliseconds_allowed(time.field, *ms)) return refused(ui::kStatusNotValidEntry);
  time.ms = *ms;
  buffer = text_of_time(n, *ms);
  return kAccepted;
}

Verdict PttEncodingScreen::accept_tone(int i, std::string& buffer) {
  codeplug::radio_data& d = data();
  const int duration = kFirstDuration + i;
  if (blank_entry(buffer, true)) {
    // Keeps the sequence free of gaps: with tones 1 to 3 set, tone 3 has to be blanked before tone
    // 2 can be.
    if (!five_tone_may_be_blanked(i, d.five_tone_freq)) return refused(ui::kStatusNotValidEntry);
    d.five_tone_freq[i] = 0;
    buffer = tone_text(0);
    // The time in five_tone_ms is not cleared, so the duration returns with its old number when
    // the tone is set again.
    hide(duration, duration);
    return kAccepted;
  }
  if (!five_tone_may_be_set(i, d.five_tone_freq)) return refused(ui::kStatusNotValidEntry);
  const std::optional<TypedUnits> typed = read_typed_tone(buffer);
  if (!typed || !five_tone_allowed(*typed)) return refused(ui::kStatusNotValidEntry);
  d.five_tone_freq[i] = typed->nearest;
  buffer = tone_text(typed->nearest);
  // Undoes the hiding before the draw, so that the duration appears beside its new tone.
  field(duration).access = ui::kAccessSelectable;
  draw(duration, duration);
  return kAccepted;
}
}  // namespace

ui::Leave pttenc(ui::Ui& ui, codeplug::CodeplugSession& session, int caller_key_set) {
  return PttEncodingScreen(ui, session).run(caller_key_set);
}

}  // namespace orvk20::screens
