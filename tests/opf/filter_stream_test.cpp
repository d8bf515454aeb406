/*
 * Pins the byte layout of saved filters and what a load does with good and broken bytes. The
 * fixture saves a filter to memory and loads one from it, and a small tree exists both as code and
 * as hand-written hex, so writer and reader are checked against one constant rather than against
 * each other. The corruption cases patch or cut that constant or write short streams by hand, so
 * the byte positions in their errors shift if the layout changes.
 */
#include <functional>

#include "filter_fixture.h"
#include "opf/filterstream.h"
#include "support/shorthand.h"

namespace vix::opf::test {
namespace {

using vix::test::hex;

class FilterStreamTest : public FilterTest {
 protected:
  static QByteArray Save(IFilterInternal& filter) {
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    filter.SaveToStream(out);
    return bytes;
  }
  void Load(IFilterInternal& filter, const QByteArray& bytes) {
    // QBuffer takes a pointer to a non-const array, so the input is copied; the copy is declared
    // first and so outlives the buffer.
    QByteArray copy = bytes;
    QBuffer in(&copy);
    in.open(QIODevice::ReadOnly);
    filter.LoadFromStream(in, *dm);
  }
  // Root(AND[Term(class 7, "Name", ftoEq, "ab", parameter "P")]).
  std::shared_ptr<IFilterInternal> SampleFilter() {
    auto filter = NewItemFilter();
    auto term = filter->GetRoot()->AddTermAND(BOClassGUID(7), S("Name"), ftoEq, TVariant(S("ab")));
    Term(term)->SetParamName(S("P"));
    return filter;
  }
};

// Kind AND, one child: a term with parameter "P", the Unicode string "ab", class 7,
// property "Name", operator ftoEq. The root writes no fields of its own.
const char* const kSample =
    "03 01000000"
    " 01 01000000 5000 0201 02000000 61006200 07000000 04000000 4e0061006d006500 01";

TEST_F(FilterStreamTest, TreeIsWrittenAsHandWrittenBytesAndReadBack) {
  auto filter = SampleFilter();
  // Numbers are little-endian. Offsets used further down: kind 0, child count 1, child kind 5,
  // parameter name length 6 and text 10, value type 12, text length 14 and text 18, class id 22,
  // property name length 26 and text 30, operator 38; 39 bytes in total. Lengths count UTF-16
  // units, so 4 stands before the eight bytes of Name. A term has no child count.
  EXPECT_EQ(Save(*filter), hex(kSample));

  auto loaded = NewItemFilter();
  Load(*loaded, hex(kSample));
  IFilterNodePtr root = loaded->GetRoot();
  EXPECT_EQ(std::dynamic_pointer_cast<TFilterTermNode>(root) != nullptr, true);  // the tree's node class
  ASSERT_EQ(root->GetKind(), fnkAND);
  ASSERT_EQ(root->GetCount(), 1);
  EXPECT_EQ(root->GetChild(0)->GetDebugText(),
            S("TFilterTermNode: fnkTerm ({B0B0B0B0-0007-FFFF-FFFF-FFFFFFFFFFFF}.Name ftoEq \"ab\") AS 'P'"));
  EXPECT_EQ(Term(root->GetChild(0))->GetValue(), TVariant(S("ab")));
  // The root read back has the term class's fields (left fresh) and writes them.
  EXPECT_EQ(Save(*loaded), hex(kSample) + hex("ffff0000 00000000 00"));
}

TEST_F(FilterStreamTest, FreshRootReadsBackAsAnEmptyRootThatTakesTerms) {
  auto filter = NewItemFilter();
  EXPECT_EQ(Save(*filter), hex("00"));
  auto loaded = NewItemFilter();
  Load(*loaded, hex("00"));
  EXPECT_EQ(loaded->GetRoot()->GetKind(), fnkRoot);
  EXPECT_EQ(Compile(*loaded), S("SELECT m.UID FROM TAB_Item m"));
  loaded->GetRoot()->AddTermAND(ItemGUID(), S("Arv"), ftoEq, TVariant(1));
  EXPECT_EQ(Compile(*loaded), S("SELECT m.UID FROM TAB_Item m WHERE (m.Arv = :p1_)"));
}

TEST_F(FilterStreamTest, ValuesKeepTheirKindsThroughTheStream) {
  const TBOID saved = AddItem(0, 5);
  struct Case {
    const char* name;
    TVariant value;
    TVariant expected;
  };
  // The two value columns differ where the stream drops a distinction: smallint -3 and byte 200
  // are expected as plain integers, an OLE string as a plain string, and an empty list or an
  // unsaved object as no object.
  const Case cases[] = {
      {"integer", TVariant(-7), TVariant(-7)},
      {"smallint", TVariant::OfOrdinal(varSmallint, -3), TVariant(-3)},
      {"byte", TVariant::OfOrdinal(varByte, 200), TVariant(200)},
      {"longword", TVariant::OfOrdinal(varLongWord, 4000000000LL), TVariant::OfOrdinal(varLongWord, 4000000000LL)},
      {"int64", TVariant(std::int64_t{-5000000000LL}), TVariant(std::int64_t{-5000000000LL})},
      {"uint64", TVariant::OfUInt64(18000000000000000000ULL), TVariant::OfUInt64(18000000000000000000ULL)},
      {"single", TVariant::OfSingle(1.5f), TVariant::OfSingle(1.5f)},
      {"double", TVariant(2.25), TVariant(2.25)},
      {"currency", TVariant(Currency::fromRaw(123456)), TVariant(Currency::fromRaw(123456))},
      {"date", TVariant::OfDate(45000.5), TVariant::OfDate(45000.5)},
      {"Boolean", TVariant(true), TVariant(true)},
      {"OLE string", TVariant::OfString(varOleStr, S("õun")), TVariant(S("õun"))},
      {"empty", TVariant(), TVariant()},
      {"null", TVariant::Null(), TVariant::Null()},
      {"array", Ints({1, 2}), Ints({1, 2})},
      {"no object", TVariant(IBaseBO()), TVariant(IBaseBO())},
      {"empty list", TVariant(ItemList({})), TVariant(IBaseBO())},
      {"object", TVariant(IBaseBO(GetBOOf<TTestItem>(*dm, saved))), TVariant(IBaseBO(GetBOOf<TTestItem>(*dm, saved)))},
      {"unsaved object", TVariant(IBaseBO(NewBOOf<TTestItem>(*dm))), TVariant(IBaseBO())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto filter = NewItemFilter();
    filter->GetRoot()->AddTermAND(ItemGUID(), S("Arv"), ftoEq, c.value);
    auto loaded = NewItemFilter();
    Load(*loaded, Save(*filter));
    EXPECT_EQ(Term(loaded->GetRoot()->GetChild(0))->GetValue(), c.expected);
  }

  const TBOID other = AddItem(0, 6);
  auto filter = NewItemFilter();
  filter->GetRoot()->AddTermAND(ItemGUID(), S("ID"), ftoIN, TVariant(ItemList({saved, other})));
  QByteArray bytes = Save(*filter);
  // The list is stored by identity: type 0x200D, class id 11, count 2, then the identities 1 and 2
  // that the two AddItem calls gave.
  EXPECT_TRUE(bytes.contains(hex("0d20 0b000000 02000000 01000000 02000000")));
  auto loaded = NewItemFilter();
  Load(*loaded, bytes);
  IAnyBOList list = Term(loaded->GetRoot()->GetChild(0))->GetValue().ToBOList();
  ASSERT_EQ(list->GetCount(), 2);
  EXPECT_EQ(list->GetItem(0), IBaseBO(GetBOOf<TTestItem>(*dm, saved)));
  EXPECT_EQ(list->GetItem(1), IBaseBO(GetBOOf<TTestItem>(*dm, other)));

  auto blob = NewItemFilter();
  blob->GetRoot()->AddTermAND(ItemGUID(), S("Arv"), ftoEq, TVariant(std::shared_ptr<TBaseBO>()));
  // OfArray puts the array flag 0x2000 on 0x0E, which gives the 200E in the message. A type the
  // stream cannot hold is refused on saving.
  Term(blob->GetRoot()->GetChild(0))->SetValue(TVariant::OfArray(static_cast<TVarType>(0x0E), {}));
  QBuffer sink;
  sink.open(QIODevice::WriteOnly);
  EXPECT_THROW_MSG(blob->SaveToStream(sink), vix::Exception, "Unknown variant type: 200E (isArray: True)");
}

// Loading takes the property name as it stands; the check against the columns comes with Execute
// and raises before any SQL is kept, so GetSQL stays empty.
TEST_F(FilterStreamTest, StoredNamesAreCheckedWhenCompiled) {
  const QByteArray name = QByteArray("Arv) OR (1=1");
  QByteArray utf16;
  for (char c : name) utf16.append(c).append('\0');
  QByteArray bytes = hex("03 01000000 01 00000000 0300 07000000 0b000000");
  bytes.append(char(name.size())).append(3, '\0').append(utf16).append('\x01');
  AddItem(0, 7);
  auto filter = NewItemFilter();
  Load(*filter, bytes);
  EXPECT_THROW_MSG(filter->Execute(), EOPFError,
                   "Filter property \"Arv) OR (1=1\" is not a column of TTestItem (TAB_Item)");
  EXPECT_EQ(filter->GetSQL(), QString());
}

// An error gives the position after the last field read, so a bad kind at byte 0 is reported at
// byte 1. Counts are held against the bytes left: 1000 children at byte 5 fail against 39 - 5 =
// 34.
TEST_F(FilterStreamTest, CorruptStreamsAreRefusedWithTheirPlace) {
  const QByteArray good = hex(kSample);
  struct Case {
    const char* name;
    std::function<QByteArray()> bytes;
    const char* error;
  };
  // Overwrites as many bytes as the patch has, so the stream keeps its length and later offsets
  // hold. The inner lambda runs after this call has returned and therefore captures by copy; the
  // hex text must outlive it, as a literal does.
  auto with = [&](int at, const char* h) {
    return [=] {
      QByteArray b = good;
      const QByteArray patch = hex(h);
      b.replace(at, patch.size(), patch);
      return b;
    };
  };
  // Text lengths are checked in bytes, two for a character: cut at 20, the text of length 2 needs
  // 4 bytes and has 2. A date fills bytes 14 to 21, which puts its error at byte 22.
  const Case cases[] = {
      {"empty", [] { return QByteArray(); }, "at byte 0: node kind needs 1 bytes, 0 left"},
      {"unknown kind", with(0, "09"), "at byte 1: node kind 9 is unknown"},
      {"child count beyond the end", with(1, "e8030000"), "at byte 5: child count 1000 exceeds the 34 bytes left"},
      {"negative child count", with(1, "ffffffff"), "at byte 5: child count -1 is negative"},
      {"AND without children", [] { return hex("03 00000000"); }, "at byte 5: fnkAND node with 0 children"},
      {"NOT with two children", [] { return hex("02 02000000 00 00"); }, "at byte 5: fnkNOT node with 2 children"},
      {"name longer than the stream", with(6, "ffffff7f"),
       "at byte 10: parameter name length 2147483647 exceeds the 29 bytes left"},
      {"negative name length", with(6, "fbffffff"), "at byte 10: parameter name length -5 is negative"},
      {"unknown variant type", with(12, "9900"), "at byte 14: Unknown variant type: 0099"},
      {"unknown array type", with(12, "0940"), "at byte 14: Unknown variant type: 4009"},
      {"text longer than the stream", with(14, "00010000"), "at byte 18: text length 256 exceeds the 21 bytes left"},
      {"date that is no day serial", with(12, "0700 f64ecf235c0a00ff"),
       "at byte 22: date value '-5.5e+303' is not a valid date and time"},
      {"date that is not a number", with(12, "0700 000000000000f87f"),
       "at byte 22: date value 'nan' is not a valid date and time"},
      {"unknown operator", with(38, "1e"), "at byte 39: operator 30 is unknown"},
      {"cut inside the class fields", [&] { return good.left(24); }, "at byte 22: class id needs 4 bytes, 2 left"},
      {"cut inside the property name", [&] { return good.left(30); },
       "at byte 30: property name length 4 exceeds the 0 bytes left"},
      {"cut inside a value", [&] { return good.left(20); }, "at byte 18: text length 2 exceeds the 2 bytes left"},
      {"identities beyond the end", [] { return hex("01 00000000 0d20 0b000000 ffff0000 01000000"); },
       "at byte 15: identity count 65535 exceeds the 4 bytes left"},
      {"array beyond the end", [] { return hex("01 00000000 0320 10000000 0300 01000000"); },
       "at byte 11: array count 16 exceeds the 6 bytes left"},
      {"deep nesting",
       [] {
         QByteArray b;
         // A level takes 5 bytes, the NOT kind and a child count of 1, so 200 levels end at byte
         // 1000, where the next one is refused.
         for (int i = 0; i < 300; ++i) b += hex("02 01000000");
         return b + hex("00");
       },
       "at byte 1000: nesting deeper than 200 levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from a filled filter, so a load that replaced the tree before failing would show in
    // the text.
    auto filter = SampleFilter();
    const QString before = filter->GetRoot()->GetDebugText();
    EXPECT_THROW_MSG(Load(*filter, c.bytes()), EOPFError,
                     (QByteArray("Corrupt filter stream (TTestItem) ") + c.error).constData());
    EXPECT_EQ(filter->GetRoot()->GetDebugText(), before);  // the filter is left as it was
  }
}

}  // namespace
}  // namespace vix::opf::test
