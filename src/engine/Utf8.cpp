/*
 * Decodes, encodes and filters UTF-8 text. NextUtf8 does the strict reading and AppendUtf8 the
 * writing; SanitizeUtf8 runs the two in a loop, applying a filter to each code point in between.
 * None of them keeps state between calls.
 */
#include "engine/Utf8.h"

namespace engine {

namespace {

bool IsSurrogate(char32_t code) { return code >= 0xD800 && code <= 0xDFFF; }

// How many bytes a sequence with this lead byte has; 0 for a byte no sequence starts with.
size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

}  // namespace

bool NextUtf8(std::string_view text, size_t& at, char32_t& code) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(at);
  const size_t length = SequenceLength(lead);
  // The caller guarantees that the position is inside the text, so the subtraction cannot wrap. A
  // sequence cut off by the end of the text counts as malformed.
  if (length == 0 || length > text.size() - at) {
    ++at;
    return false;
  }
  // Indexed by sequence length: the payload bits of the lead byte. E2 82 AC gives 0x2, then 0x82,
  // then 0x20AC, each further byte adding six bits.
  static constexpr unsigned char leadBits[5] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t value = lead & leadBits[length];
  for (size_t k = 1; k < length; ++k) {
    const unsigned char next = byte(at + k);
    if ((next & 0xC0) != 0x80) {
      ++at;
      return false;
    }
    value = (value << 6) | (next & 0x3F);
  }
  // The shortest form only: each length has a smallest value it may carry.
  static constexpr char32_t smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
  // C0 80 decodes to 0, below the 0x80 that two bytes must reach, so it is rejected as overlong.
  if (value < smallest[length] || IsSurrogate(value) || value > 0x10FFFF) {
    ++at;
    return false;
  }
  at += length;
  code = value;
  return true;
}

void AppendUtf8(std::string& out, char32_t code) {
  if (IsSurrogate(code) || code > 0x10FFFF) code = ReplacementCharacter;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

bool IsControlCharacter(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

bool IsFormatCharacter(char32_t code) {
  struct Range {
    char32_t first, last;
  };
  static constexpr Range formats[] = {
      {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
      {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x202A, 0x202E},
      {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
      {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
      {0xE0020, 0xE007F},
  };
  // Quick way out for the most common text; it must stay equal to the start of the first range.
  if (code < 0x00AD) return false;
  for (const Range& r : formats)
    if (code >= r.first && code <= r.last) return true;
  return false;
}

SanitizedUtf8 SanitizeUtf8(std::string_view text, const Utf8Filter& filter) {
  SanitizedUtf8 result;
  result.text.reserve(text.size());
  int room = filter.maxCharacters;
  for (size_t at = 0; at < text.size();) {
    // NextUtf8 leaves this untouched on failure, so a malformed byte that is not refused is
    // written as the replacement character.
    char32_t code = ReplacementCharacter;
    const bool wellFormed = NextUtf8(text, at, code);
    const bool refused =
        wellFormed ? (filter.dropControls && IsControlCharacter(code)) || (filter.accepts && !filter.accepts(code))
                   : !filter.replaceInvalid;
    if (refused) {
      ++result.dropped;
      continue;
    }
    // Tested after the refusal, so refused characters right after the last kept one are still
    // counted as dropped. A negative limit never reaches zero and never counts down.
    if (room == 0) break;
    AppendUtf8(result.text, code);
    if (!wellFormed) ++result.replaced;
    if (room > 0) --room;
  }
  return result;
}

}  // namespace engine
