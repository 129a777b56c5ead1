/*
 * Holds AnyArray to the behaviour of a plain sequence of Variants: values go in by push_back, by
 * the typed push calls or by assignment, and must come out with the same type and value. Up to 14
 * bytes of text or binary data sit inside the element and longer data goes to an arena, so the
 * tests use lengths on both sides of that limit and move elements across it. Reading through []
 * gives an element that refers back to the array and can be assigned to, while a Variant taken
 * from it is an independent copy.
 */
#include "platform/sys/any_array.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using zp::AnyArray;
using zp::Variant;
using zp::VarType;

// A text of n bytes that differs from its neighbours at every length.
std::string textOf(size_t n, char first = 'a') {
  // The letters repeat after 26, so textOf(27) ends in 'a' again; a different first letter gives
  // another text of the same length.
  std::string text;
  for (size_t i = 0; i < n; ++i) text += static_cast<char>(first + i % 26);
  return text;
}

// Takes a view so that zero bytes survive, provided the caller builds the string with an explicit
// length; a bare literal would end at its first zero.
Variant bytesOf(std::string_view s) { return Variant::bytes(zp::ByteArray(s.begin(), s.end())); }

// Every type, the ends of each number's range, and texts and byte arrays on
// both sides of the 14 bytes an element holds in place.
std::vector<Variant> everyKindOfValue() {
  std::vector<Variant> values = {
      Variant(),
      Variant::null(),
      Variant::smallInt(std::numeric_limits<int16_t>::min()),
      Variant::smallInt(std::numeric_limits<int16_t>::max()),
      Variant::integer(std::numeric_limits<int32_t>::min()),
      Variant::byte(255),
      Variant::int64(std::numeric_limits<int64_t>::min()),
      Variant::int64(std::numeric_limits<int64_t>::max()),
      Variant::single(-1.5e-7f),
      Variant::real(-0.0),
      Variant::real(std::numeric_limits<double>::infinity()),
      Variant::currency(1234.5678),
      Variant::date(45322.75),
      Variant::boolean(true),
      Variant::boolean(false),
      Variant::string(""),
      Variant::string("北京分公司"),  // GBK, 10 bytes
      Variant::string("应收账款明细表"),  // GBK, 14 bytes
      Variant::string("应收账款明细表A"),  // GBK, 15 bytes
      Variant::oleStr(textOf(14)),
      Variant::oleStr(textOf(15)),
      Variant::bytes({}),
      bytesOf(std::string("\0\xff\0", 3)),
      bytesOf(std::string(14, '\0')),
      bytesOf(std::string(15, '\0')),
      bytesOf(std::string(1 << 20, '\x7f')),  // larger than a block of the arena
  };
  // 13 to 16 step across the in-place limit one byte at a time; 100 and 5000 lie well beyond it.
  for (size_t n : {0, 1, 13, 14, 15, 16, 100, 5000}) values.push_back(Variant::string(textOf(n)));
  return values;
}

AnyArray arrayOf(const std::vector<Variant>& values) {
  AnyArray array;
  for (const Variant& value : values) array.push_back(value);
  return array;
}

TEST(AnyArray, GivesBackEveryValueAsItWasStored) {
  const std::vector<Variant> values = everyKindOfValue();
  const AnyArray array = arrayOf(values);
  ASSERT_EQ(array.size(), values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    const Variant& v = values[i];
    // at() and [] are separate ways to read, so both are compared with the stored value.
    EXPECT_EQ(array.at(i), v) << "element " << i;
    EXPECT_EQ(array[i].type(), v.type()) << "element " << i;
    EXPECT_EQ(array[i].isNumeric(), v.isNumeric()) << "element " << i;
    // The typed reads are guarded because a read of the wrong type throws, which would end the
    // loop early.
    if (v.isText()) {
      EXPECT_EQ(array[i].asString(), v.asString()) << "element " << i;
    }
    if (v.type() == VarType::ByteArray) {
      EXPECT_EQ(array[i].asBytes(), v.asBytes()) << "element " << i;
    }
    if (v.isNumeric()) {
      EXPECT_EQ(array[i].asReal(), v.asReal()) << "element " << i;
    }
  }
  // A copy read as a Variant, by index and by iteration.
  std::vector<Variant> read(array.begin(), array.end());
  EXPECT_EQ(read, values);
}

TEST(AnyArray, NotANumberStaysUnequalAsInAVariant) {
  const Variant nan = Variant::real(std::nan(""));
  AnyArray array{nan};
  EXPECT_TRUE(std::isnan(array.at(0).asReal()));
  // The expected result is whatever Variant itself answers for nan == nan, so the array is held to
  // the same rule and not to a fixed one. This is also why the value is missing from
  // everyKindOfValue.
  EXPECT_EQ(array == AnyArray{nan}, nan == nan);
}

TEST(AnyArray, ReadsOfTheWrongTypeFailAsAVariantsDo) {
  const AnyArray array{Variant::int64(7), Variant::string("seven")};
  EXPECT_THROW(array[0].asString(), std::logic_error);
  EXPECT_THROW(array[0].asBytes(), std::logic_error);
  EXPECT_THROW(array.bytesAt(0), std::logic_error);
  EXPECT_THROW(array[1].asReal(), std::logic_error);
  // With two elements, 2 is the first index past the end.
  EXPECT_THROW(array.at(2), std::out_of_range);
  EXPECT_THROW(array.typeAt(2), std::out_of_range);
}

TEST(AnyArray, AppendsWithoutVariantsTheValuesVariantsWouldGive) {
  AnyArray array;
  array.pushNull();
  array.pushInt64(-42);
  array.pushReal(2.5);
  array.pushString("x");
  array.pushString(textOf(40));
  const std::string raw("\x01\x00\x02", 3);
  // The length is passed along with the pointer, since the second byte is zero.
  array.pushBytes({reinterpret_cast<const uint8_t*>(raw.data()), raw.size()});
  EXPECT_EQ(array, (AnyArray{Variant::null(), Variant::int64(-42), Variant::real(2.5), Variant::string("x"),
                             Variant::string(textOf(40)), bytesOf(raw)}));
  // bytesAt also reads the text of a string element, here one too long to be held in place.
  EXPECT_EQ(array.bytesAt(4), textOf(40));
}

TEST(AnyArray, EqualityComparesTypesAndValues) {
  const AnyArray array{Variant::string(textOf(20)), Variant::int64(1)};
  EXPECT_EQ(array, (AnyArray{Variant::string(textOf(20)), Variant::int64(1)}));
  // The next three differ from the array only in the type of one element: the same 20 bytes as
  // another kind of text or as binary data, and the same number 1 as a narrower integer.
  EXPECT_NE(array, (AnyArray{Variant::oleStr(textOf(20)), Variant::int64(1)}));
  EXPECT_NE(array, (AnyArray{bytesOf(textOf(20)), Variant::int64(1)}));
  EXPECT_NE(array, (AnyArray{Variant::string(textOf(20)), Variant::integer(1)}));
  // Same type and length, so only comparing the contents can tell them apart.
  EXPECT_NE(array, (AnyArray{Variant::string(textOf(20, 'b')), Variant::int64(1)}));
  EXPECT_NE(array, (AnyArray{Variant::string(textOf(20))}));
  EXPECT_TRUE(array[0] == Variant::string(textOf(20)));
  EXPECT_TRUE(array[1] == AnyArray{Variant::int64(1)}[0]);
}

TEST(AnyArray, ElementsTakeNewValuesByAssignmentAfterBeingRead) {
  AnyArray array{Variant::string("short"), Variant::string(textOf(30)), Variant::int64(5), Variant::null()};
  const Variant before = array[1];
  const std::string& text = array[1].asString();  // a copy, kept alive by the reference
  // These assignments cross the limit both ways: 30 bytes in the arena become 9 in place, and 5 in
  // place become 50 in the arena.
  array[1] = Variant::string("now short");
  array[0] = Variant::string(textOf(50));
  array[2] = bytesOf(std::string(20, '\x80'));
  array[3] = array[0];  // an element's value, not the element
  // Changing the source afterwards shows that element 3 has its own copy of the 50 bytes.
  array[0] = Variant::real(1.25);
  EXPECT_EQ(before, Variant::string(textOf(30)));
  EXPECT_EQ(text, textOf(30));
  EXPECT_EQ(array, (AnyArray{Variant::real(1.25), Variant::string("now short"), bytesOf(std::string(20, '\x80')),
                             Variant::string(textOf(50))}));
  // The loop variable is a copy of the reference-like element, so assigning to it still writes
  // into the array.
  for (auto element : array) element = Variant::boolean(true);
  EXPECT_EQ(array, AnyArray(4, Variant::boolean(true)));
}

TEST(AnyArray, LongValuesOverwrittenManyTimesStayRight) {
  // Each assignment abandons the previous long text in the arena; the array
  // reclaims that room now and then, which must leave every value in place.
  AnyArray array{Variant::string(textOf(200, 'A')), Variant::null(), Variant::string(textOf(300, 'a'))};
  // The rounds store about 2.5 million bytes of text, of which only the last 149 are still in use
  // at the end.
  for (int round = 0; round < 20000; ++round) {
    array[1] = Variant::string(textOf(100 + round % 50, static_cast<char>('a' + round % 3)));
  }
  // 19999 % 50 is 49 and 19999 % 3 is 1, so the survivor has 149 letters starting at 'b'.
  const int last = 19999;
  EXPECT_EQ(array, (AnyArray{Variant::string(textOf(200, 'A')),
                             Variant::string(textOf(100 + last % 50, static_cast<char>('a' + last % 3))),
                             Variant::string(textOf(300, 'a'))}));
}

TEST(AnyArray, CopiesAreIndependentAndMovesLeaveTheSourceEmpty) {
  AnyArray original{Variant::string(textOf(40)), Variant::int64(3)};
  AnyArray copy = original;
  // Writing to the copy must not reach the original, even though both began with the same long
  // text.
  copy[0] = Variant::string(textOf(40, 'b'));
  EXPECT_EQ(original[0], Variant::string(textOf(40)));
  copy = original;
  EXPECT_EQ(copy, original);

  AnyArray moved = std::move(original);
  EXPECT_TRUE(original.empty());  // NOLINT(bugprone-use-after-move): the state after a move is defined
  EXPECT_EQ(moved, copy);
  // The emptied source can be filled again, and doing so must not disturb the array that took its
  // contents.
  original.push_back(Variant::string(textOf(25)));
  EXPECT_EQ(original, AnyArray{Variant::string(textOf(25))});
  EXPECT_EQ(moved, copy);
}

TEST(AnyArray, ResizesAndClearsLikeAVector) {
  AnyArray array(2, Variant::null());
  array.resize(4, Variant::string(textOf(20)));
  EXPECT_EQ(array, (AnyArray{Variant::null(), Variant::null(), Variant::string(textOf(20)),
                             Variant::string(textOf(20))}));
  array.resize(3);
  // Giving back spare room must keep the long text that is still in use.
  array.shrink_to_fit();
  EXPECT_EQ(array.size(), 3u);
  EXPECT_EQ(array.back(), Variant::string(textOf(20)));
  array.assign(2, Variant::int64(9));
  EXPECT_EQ(array, AnyArray(2, Variant::int64(9)));
  array.resize(5);
  // Elements added without a fill value are empty Variants, which is a different state from null.
  EXPECT_TRUE(array[4].isEmpty());
  array.clear();
  EXPECT_TRUE(array.empty());
  array.reserve(1 << 20);  // large enough to be given huge pages where offered
  // The capacity may be larger than what was asked for, so only the lower bound is checked.
  EXPECT_GE(array.capacity(), 1u << 20);
  array.push_back(Variant::int64(1));
  EXPECT_EQ(array.front(), Variant::int64(1));
}

}  // namespace
