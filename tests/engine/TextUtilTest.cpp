/*
 * Covers the text layer from single bytes up to whole documents: decoding and writing UTF-8,
 * filtering untrusted text, and quoting and parsing JSON. The tests are mostly tables of inputs
 * with exact results, walked by one loop that names the failing row. Where possible, output is fed
 * back through the opposite function, so decoding is checked against encoding and quoting against
 * parsing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/Utf8.h"

using namespace engine;

namespace {

// Lies above 0x10FFFF, the last code point, so it cannot be confused with a decoded character.
constexpr char32_t Bad = 0xFFFFFFFF;  // NextUtf8 refuses the sequence

struct DecodeCase {
  const char* label;
  std::string bytes;
  char32_t code;  // Bad: malformed
};

// The rows sit on both sides of each limit. C3 A9 gives (0x03 << 6) + 0x29 = 0xE9, while C0 AF
// would spell 0x2F in two bytes and is refused as overlong. F4 8F BF BF is the last code point; F4
// 90 80 80 would be 0x110000, one past it.
const std::vector<DecodeCase> kDecodeCases = {
    {"ascii", "A", U'A'},
    {"nul", std::string(1, '\0'), 0},
    {"two bytes", "\xC3\xA9", 0xE9},
    {"three bytes", "\xE2\x82\xAC", 0x20AC},
    {"four bytes", "\xF0\x9F\x82\xA1", 0x1F0A1},
    {"last code point", "\xF4\x8F\xBF\xBF", 0x10FFFF},
    {"last before surrogates", "\xED\x9F\xBF", 0xD7FF},
    {"overlong two", "\xC0\xAF", Bad},
    {"overlong two C1", "\xC1\xBF", Bad},
    {"overlong three", "\xE0\x80\xAF", Bad},
    {"overlong four", "\xF0\x82\x82\xAC", Bad},
    {"high surrogate", "\xED\xA0\x80", Bad},
    {"low surrogate", "\xED\xBF\xBF", Bad},
    {"past U+10FFFF", "\xF4\x90\x80\x80", Bad},
    {"lead F5", "\xF5\x80\x80\x80", Bad},
    {"lead F8", "\xF8\x88\x80\x80\x80", Bad},
    {"truncated two", "\xC3", Bad},
    {"truncated three", "\xE2\x82", Bad},
    {"truncated four", "\xF0\x9F\x82", Bad},
    {"stray continuation", "\x80", Bad},
    {"ascii where a continuation belongs",
     "\xC3"
     "A",
     Bad},
};

}  // namespace

TEST(Utf8, DecodesOnlyWellFormedSequences) {
  for (const DecodeCase& c : kDecodeCases) {
    SCOPED_TRACE(c.label);
    size_t at = 0;
    char32_t code = Bad;
    bool ok = NextUtf8(c.bytes, at, code);
    EXPECT_EQ(ok, c.code != Bad);
    // For a refused sequence this expects Bad, the value set before the call, so no half-decoded
    // code may leak out.
    EXPECT_EQ(code, c.code);
    // A good sequence is read whole; a bad one gives up exactly one byte.
    EXPECT_EQ(at, ok ? c.bytes.size() : 1u);
    if (ok) {
      std::string again;
      AppendUtf8(again, code);
      EXPECT_EQ(again, c.bytes);
    }
  }
}

TEST(Utf8, AppendWritesReplacementForNonScalarValues) {
  // Both ends of the surrogate range, the first number past the last code point, and the largest
  // 32-bit value. The three bytes expected are U+FFFD.
  for (char32_t code : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}, char32_t{0xFFFFFFFF}}) {
    std::string out;
    AppendUtf8(out, code);
    EXPECT_EQ(out, "\xEF\xBF\xBD") << std::hex << static_cast<uint32_t>(code);
  }
}

TEST(Utf8, SanitizeDropsOrReplacesWhatTheFilterRefuses) {
  // a, a control, é, a stray byte, a truncated euro sign, a comma, DEL, a C1 control, z
  const std::string input = std::string("a\x01\xC3\xA9\xFF\xE2\x82,\x7F\xC2\x85z");
  auto noComma = [](char32_t c) { return c != U','; };
  struct Case {
    const char* label;
    Utf8Filter filter;
    std::string text;
    int dropped;
    int replaced;
  };
  // FF, E2 and 82 are three separate bad bytes, hence 3 dropped. Dropping controls adds 01, 7F and
  // C2 85, which is one character, for 6; refusing the comma makes 7. With a limit of 2, "a" and
  // "é" are kept and 4 are dropped: 01 and the three bad bytes. The scan ends at the comma, the
  // first character that would exceed the limit.
  const std::vector<Case> cases = {
      {"drop invalid", {}, "a\x01\xC3\xA9,\x7F\xC2\x85z", 3, 0},
      {"replace invalid",
       {.replaceInvalid = true},
       "a\x01\xC3\xA9\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD,\x7F\xC2\x85z",
       0,
       3},
      {"drop controls", {.dropControls = true}, "a\xC3\xA9,z", 6, 0},
      {"refused character", {.dropControls = true, .accepts = noComma}, "a\xC3\xA9z", 7, 0},
      // The limit counts kept characters; nothing after it is looked at.
      {"limit", {.dropControls = true, .maxCharacters = 2}, "a\xC3\xA9", 4, 0},
      {"limit zero", {.maxCharacters = 0}, "", 0, 0},
      {"replacement counts toward the limit",
       {.replaceInvalid = true, .maxCharacters = 4},
       "a\x01\xC3\xA9\xEF\xBF\xBD",
       0,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SanitizedUtf8 out = SanitizeUtf8(input, c.filter);
    EXPECT_EQ(out.text, c.text);
    EXPECT_EQ(out.dropped, c.dropped);
    EXPECT_EQ(out.replaced, c.replaced);
  }
}

TEST(Json, QuotedTextReadsBackUnchanged) {
  const std::vector<std::string> awkward = {
      "",
      "plain",
      "q\"uote\\back/slash",
      "\b\f\n\r\t",
      std::string("nul\0inside", 10),
      "\x01\x1F\x7F",
      "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x82\xA1",
      "\xE2\x80\xA8 line separator",
      "\\u0041 is not an escape here",
  };
  for (const std::string& text : awkward) {
    std::string quoted = JsonQuote(text);
    for (char c : quoted) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << quoted;  // controls are escaped
    std::string error;
    // Wrapping the quoted text in an array inside an object also checks that the string ends where
    // it should; a stray quote would break the brackets after it.
    std::optional<JsonValue> read = ParseJson("{\"k\": [" + quoted + "]}", &error);
    ASSERT_TRUE(read) << error;
    const JsonValue* list = read->Member("k");
    ASSERT_TRUE(list && list->IsArray() && list->items.size() == 1);
    EXPECT_TRUE(list->items[0].IsString());
    EXPECT_EQ(list->items[0].text, text);
  }
  // Bad bytes are written as U+FFFD, one for each.
  EXPECT_EQ(JsonQuote("a\xFF\xE2\x82"
                      "b"),
            "\"a\\ufffd\\ufffd\\ufffdb\"");
  EXPECT_EQ(ParseJson(JsonQuote("a\xFF"
                                "b"))
                .value()
                .text,
            "a\xEF\xBF\xBD"
            "b");
}

TEST(Json, ReadsEveryKindOfValue) {
  std::optional<JsonValue> doc = ParseJson(
      " {\"s\": \"\\u00e9\\u20AC\\ud83c\\udca1\\/\", \"n\": [0, -12.5e2, 3E-1], \"t\": true, \"f\": false,"
      " \"z\": null, \"o\": {}, \"a\": [], \"s\": \"second\"}\n");
  ASSERT_TRUE(doc);
  ASSERT_TRUE(doc->IsObject());
  EXPECT_EQ(doc->Member("s")->text, "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x82\xA1/");  // the first of two like-named
  const JsonValue& n = *doc->Member("n");
  ASSERT_EQ(n.items.size(), 3u);
  EXPECT_EQ(n.items[1].type, JsonValue::Type::Number);
  // A number keeps its spelling from the document beside the parsed double, so "-12.5e2" is not
  // rewritten as -1250.
  EXPECT_EQ(n.items[1].text, "-12.5e2");
  EXPECT_DOUBLE_EQ(n.items[1].number, -1250.0);
  EXPECT_DOUBLE_EQ(n.items[2].number, 0.3);
  EXPECT_TRUE(doc->Member("t")->boolean);
  EXPECT_EQ(doc->Member("f")->type, JsonValue::Type::Bool);
  EXPECT_FALSE(doc->Member("f")->boolean);
  EXPECT_EQ(doc->Member("z")->type, JsonValue::Type::Null);
  EXPECT_TRUE(doc->Member("o")->IsObject());
  EXPECT_TRUE(doc->Member("a")->IsArray());
  EXPECT_EQ(doc->Member("missing"), nullptr);
  EXPECT_EQ(doc->Member("n")->Member("s"), nullptr);  // an array has no members
}

TEST(Json, MalformedDocumentsAreRefusedWithTheReason) {
  struct Case {
    std::string text;
    std::string error;
  };
  // Columns count from 1 and point at the offending character: in {"a" 1} the 1 is the sixth. "01"
  // is read as the number 0 followed by leftover text, which is why it reports trailing text and
  // not a bad number. In the last row, JsonMaxDepth + 2 brackets are one too many, since the
  // outermost array does not count as a level.
  const std::vector<Case> cases = {
      {"", "line 1, column 1: unexpected end of text, expected a value"},
      {"{", "unexpected end of text"},
      {"{\"a\" 1}", "line 1, column 6: expected ':' after an object key"},
      {"{a: 1}", "expected a quoted object key"},
      {"{\"a\": 1,}", "expected a quoted object key"},
      {"[1,]", "expected a value"},
      {"[1 2]", "expected ',' or ']' in an array"},
      {"{\"a\": 1 \"b\": 2}", "expected ',' or '}' in an object"},
      {"\"open", "a string without its closing quote"},
      {"\"a\x01\"", "a control character inside a string"},
      {"\"\\x\"", "line 1, column 3: an unknown escape in a string"},
      {"\"\\u12g4\"", "expected four hex digits after \\u"},
      {"\"\\u12", "expected four hex digits after \\u"},
      {"\"\\ud83c\"", "a high surrogate escape without its low half"},
      {"\"\\ud83c\\u0041\"", "a high surrogate escape without its low half"},
      {"\"\\udca1\"", "a low surrogate escape without its high half"},
      {"01", "unexpected text after the document"},
      {"+1", "expected a value"},
      {"-", "expected digits in a number"},
      {"1.", "expected digits after a decimal point"},
      {"1e+", "expected digits in an exponent"},
      {"1e400", "number 1e400 is out of range"},
      {"tru", "expected a value"},
      {"{}\n  x", "line 2, column 3: unexpected text after the document"},
      {std::string(JsonMaxDepth + 2, '[') + std::string(JsonMaxDepth + 2, ']'), "nested deeper than 32 levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(ParseJson(c.text, &error));
    // Matched as a part of the message, so rows without a line and column check the reason alone.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  // The deepest nesting allowed still reads.
  EXPECT_TRUE(ParseJson(std::string(JsonMaxDepth + 1, '[') + std::string(JsonMaxDepth + 1, ']')));
}
