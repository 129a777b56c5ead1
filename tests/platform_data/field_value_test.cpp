/*
 * Checks the conversions between field values and native types in both directions, then the ISO
 * date texts beneath them. Writes are table-driven: a factory binds an input value, the loop
 * supplies the field spec, and the result is compared with the expected variant. A second table
 * holds conversions that must throw an error naming the field. Dates are day counts whose fraction
 * is the time of day, so day + 0.75 means 18:00.
 */
#include "platform/data/field_value.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/data/data_error.h"
#include "platform/data/date_text.h"
#include "tests/platform_data/test_dates.h"
#include "platform/sys/format_settings.h"

namespace {

using zp::FieldType;
using zp::Variant;

using zptest::dateOf;

using Write = std::function<Variant(zp::FieldSpec)>;

// These factories fix the value now and take the field spec later, which lets one table pair
// different conversions with different field types. They capture by value because the functions
// run after the factory's parameters are gone.
Write fromReal(double v) { return [=](zp::FieldSpec f) { return zp::realToFieldValue(f, v); }; }
Write fromInteger(int64_t v) { return [=](zp::FieldSpec f) { return zp::integerToFieldValue(f, v); }; }
Write fromText(std::string v) { return [=](zp::FieldSpec f) { return zp::textToFieldValue(f, v); }; }
Write fromBoolean(bool v) { return [=](zp::FieldSpec f) { return zp::booleanToFieldValue(f, v); }; }
Write fromDateTime(double v) { return [=](zp::FieldSpec f) { return zp::dateTimeToFieldValue(f, v); }; }

struct WriteCase {
  const char* what;
  FieldType type;
  Write write;
  Variant stored;
};

TEST(FieldValue, WritesStoreTheNativeForm) {
  const double day = dateOf(2024, 3, 5);
  // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. From day +
  // 0.75 a Date field keeps day, while a Time field keeps 0.75.
  const WriteCase cases[] = {
      {"half to even down", FieldType::Integer, fromReal(2.5), Variant::integer(2)},
      {"half to even up", FieldType::Integer, fromReal(3.5), Variant::integer(4)},
      {"negative half", FieldType::LargeInt, fromReal(-2.5), Variant::int64(-2)},
      {"small integer", FieldType::SmallInt, fromText(" -12 "), Variant::smallInt(-12)},
      {"empty text nulls a number", FieldType::Float, fromText(""), Variant::null()},
      {"real as text", FieldType::String, fromReal(1.25), Variant::string("1.25")},
      {"boolean as text", FieldType::Memo, fromBoolean(true), Variant::string("True")},
      {"boolean from text", FieldType::Boolean, fromText("n"), Variant::boolean(false)},
      {"boolean from integer", FieldType::Boolean, fromInteger(5), Variant::boolean(true)},
      {"date drops the time", FieldType::Date, fromDateTime(day + 0.75), Variant::date(day)},
      {"time drops the date", FieldType::Time, fromDateTime(day + 0.75), Variant::date(0.75)},
      {"date from display text", FieldType::DateTime, fromText("2024-03-05 18:00"), Variant::date(day + 0.75)},
      {"currency", FieldType::Currency, fromInteger(3), Variant::currency(3)},
      {"bytes from text", FieldType::Blob, fromText("ab"), Variant::bytes({'a', 'b'})},
      {"unknown keeps the variant", FieldType::Unknown, fromReal(0.5), Variant::real(0.5)},
  };
  // Number and date texts depend on the format settings, which are shared state, so they are reset
  // before converting.
  zp::resetFormatSettings();
  for (const WriteCase& c : cases) {
    EXPECT_EQ(c.write({c.type, "F"}), c.stored) << c.what;
  }
}

TEST(FieldValue, RefusedConversionsNameTheField) {
  // The refusals cover range, syntax and type: 40000 exceeds the 16-bit maximum of 32767, -1 is
  // below an unsigned Word, and 1e300 does not fit in 64 bits. An integer has no meaning as a
  // date, nor a date as an integer.
  const std::function<void()> refused[] = {
      [] { zp::integerToFieldValue({FieldType::SmallInt, "QTY"}, 40000); },
      [] { zp::integerToFieldValue({FieldType::Word, "QTY"}, -1); },
      [] { zp::textToFieldValue({FieldType::Integer, "QTY"}, "12a"); },
      [] { zp::textToFieldValue({FieldType::Date, "QTY"}, "yesterday"); },
      [] { zp::integerToFieldValue({FieldType::Date, "QTY"}, 1); },
      [] { zp::realToFieldValue({FieldType::LargeInt, "QTY"}, 1e300); },
      [] { zp::fieldValueAsInteger({FieldType::Date, "QTY"}, Variant::date(1)); },
      [] { zp::fieldValueAsBoolean({FieldType::String, "QTY"}, Variant::string("maybe")); },
      [] { zp::bytesToFieldValue({FieldType::Float, "QTY"}, {1}); },
  };
  for (const auto& conversion : refused) {
    try {
      conversion();
      // This records a failure without leaving the loop, so the remaining conversions are still
      // tried.
      ADD_FAILURE() << "no error";
    } catch (const zp::DataError& error) {
      EXPECT_NE(std::string(error.what()).find("'QTY'"), std::string::npos) << error.what();
    }
  }
}

TEST(FieldValue, ReadsConvertFromTheNativeForm) {
  zp::resetFormatSettings();
  const double day = dateOf(2024, 3, 5);
  // Reading 2.5 as an integer gives 2, the same result as writing 2.5 to an Integer field.
  EXPECT_EQ(zp::fieldValueAsInteger({FieldType::Float, "F"}, Variant::real(2.5)), 2);
  EXPECT_EQ(zp::fieldValueAsInteger({FieldType::String, "F"}, Variant::string("42")), 42);
  EXPECT_EQ(zp::fieldValueAsReal({FieldType::Memo, "F"}, Variant::string("1.5")), 1.5);
  EXPECT_EQ(zp::fieldValueAsText({FieldType::Date, "F"}, Variant::date(day)), "2024-03-05");
  EXPECT_EQ(zp::fieldValueAsText({FieldType::DateTime, "F"}, Variant::date(day + 0.5)), "2024-03-05 12:00:00");
  EXPECT_EQ(zp::fieldValueAsText({FieldType::Time, "F"}, Variant::date(0.5)), "12:00:00");
  EXPECT_EQ(zp::fieldValueAsText({FieldType::Boolean, "F"}, Variant::boolean(false)), "False");
  // Null reads as empty text, the counterpart of empty text being stored as null in a Float field.
  EXPECT_EQ(zp::fieldValueAsText({FieldType::SmallInt, "F"}, Variant::null()), "");
  EXPECT_EQ(zp::fieldValueAsDateTime({FieldType::String, "F"}, Variant::string("2024-03-05")), day);
  zp::ByteArray bytes;
  zp::fieldValueBytes({FieldType::Memo, "F"}, Variant::string("xy"), bytes);
  EXPECT_EQ(bytes, (zp::ByteArray{'x', 'y'}));
}

TEST(DateText, IsoTextsAndBack) {
  const double day = dateOf(2024, 3, 5);
  // Month and day need two digits, 30 February is refused even in the leap year 2024, and so is
  // hour 25. The form with T and Z gives the same value as the plain one, with no time zone shift.
  struct Case {
    const char* text;
    bool valid;
    double value;
  } cases[] = {
      {"2024-03-05", true, day},
      {"2024-03-05 06:00", true, day + 0.25},
      {"2024-03-05T06:00:00.000Z", true, day + 0.25},
      {"06:00:00", true, 0.25},
      {"2024-02-30", false, 0},
      {"2024-3-5", false, 0},
      {"2024-03-05 25:00", false, 0},
      {"", false, 0},
  };
  for (const Case& c : cases) {
    double out = -1;
    EXPECT_EQ(zp::isoTextToDateTime(c.text, out), c.valid) << c.text;
    // The value column means nothing for refused texts, so out is compared just for the valid
    // ones.
    if (c.valid) {
      EXPECT_DOUBLE_EQ(out, c.value) << c.text;
    }
  }
  EXPECT_EQ(zp::dateTimeToIsoText(FieldType::Date, day + 0.25), "2024-03-05");
  EXPECT_EQ(zp::dateTimeToIsoText(FieldType::DateTime, day + 0.25), "2024-03-05 06:00:00");
  // One day has 86400000 milliseconds, so the added fraction is one millisecond. It shows as .001,
  // whereas the whole second in the line above has no fraction.
  EXPECT_EQ(zp::dateTimeToIsoText(FieldType::Time, day + 0.5 + 1.0 / 86400000), "12:00:00.001");
}

}  // namespace
