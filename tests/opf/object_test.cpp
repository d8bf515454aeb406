/*
 * Checks business objects from the outside: how class numbers map to GUIDs, the bytes of a stream
 * record, validation messages, cloning, comparison, captions and a property written as a stream.
 * Most tests put rows into the fixture's in-memory tables, reached through db, then fetch an
 * object by id with Named or GetBOOf, or make an unsaved one with NewNamed or NewBOOf. The first
 * row of a table gets id 1, and several tests rely on that. Bytes and Estonian messages are
 * compared literally, so a change in layout or wording fails here.
 */
#include <QBuffer>

#include "fixture.h"
#include "opf/binstream.h"
#include "opf/errors.h"
#include "opf/streamproperty.h"
#include "opf/validity.h"
#include "support/shorthand.h"

namespace vix::opf::test {
namespace {

using vix::test::hex;

TEST(ClassGUID, ConvertsBetweenClassIdsAndGUIDs) {
  // MaxBOClassID is a global, so the test lowers it to put the limit between 58 and 59 and must
  // put it back. The class id is the second group of the GUID in hex: 24 is 0x18 and gives 0018,
  // 58 is 0x3A and gives 003A. An id below 0 or above the limit gives the GUID of all F digits.
  const int saved = MaxBOClassID;
  MaxBOClassID = 58;
  const struct {
    int id;
    const char* guid;
  } cases[] = {
      {0, "{B0B0B0B0-0000-FFFF-FFFF-FFFFFFFFFFFF}"},  {24, "{B0B0B0B0-0018-FFFF-FFFF-FFFFFFFFFFFF}"},
      {58, "{B0B0B0B0-003A-FFFF-FFFF-FFFFFFFFFFFF}"}, {59, "{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}"},
      {-1, "{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(GUIDToString(BOClassGUID(c.id)), QLatin1String(c.guid));
  }
  MaxBOClassID = saved;
  // The limit is read on each call: 59 was refused while the limit was 58 and now converts, as
  // 0x3B.
  EXPECT_EQ(GUIDToString(BOClassGUID(59)), QStringLiteral("{B0B0B0B0-003B-FFFF-FFFF-FFFFFFFFFFFF}"));

  // On the way back 0xFFFF means "not a class GUID". The first and third groups must match
  // exactly: B0B0B0B1 and FFFE differ by one and are refused.
  const struct {
    const char* guid;
    int id;
  } back[] = {
      {"{B0B0B0B0-0005-FFFF-0000-000000000000}", 5},  // the last eight bytes are not examined
      {"{B0B0B0B0-003A-FFFF-FFFF-FFFFFFFFFFFF}", 58},
      {"{B0BA5EB0-FFFF-FFFF-0000-FFFFFFFFFFFF}", 0xFFFF},  // IBaseBO
      {"{B0B0B0B0-0005-FFFE-FFFF-FFFFFFFFFFFF}", 0xFFFF},
      {"{B0B0B0B1-0005-FFFF-FFFF-FFFFFFFFFFFF}", 0xFFFF},
  };
  for (const auto& c : back) {
    SCOPED_TRACE(c.guid);
    EXPECT_EQ(BOClassIDOfGUID(TGUID::fromString(QLatin1String(c.guid))), c.id);
  }
  EXPECT_EQ(BOClassIDOfGUID(IID_INamedExBO), 0xFFFF);
}

class ObjectTest : public OpfTest {};

TEST_F(ObjectTest, StreamRecordOfANamedObjectIsByteExact) {
  const TBOID id = AddNamed(QStringLiteral("x"));
  ASSERT_EQ(id, 1);
  // Six more rows bring the last id to 7, so the id in the record can't be mistaken for the class
  // number 9, the format 1 or the name length 2.
  for (int i = 2; i <= 7; ++i) AddNamed(QStringLiteral("AB"));
  auto bo = Named(7);
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  bo->SaveToStream(buffer);
  // The record is little-endian: class 9 and format 1 in two bytes each, id 7 in four, then the
  // name as a four-byte length and UTF-16 text. The length counts characters, not bytes: "AB" has
  // length 2 and takes four bytes.
  EXPECT_EQ(buffer.data(), hex("09 00 01 00 07 00 00 00 02 00 00 00 41 00 42 00"));

  auto ex = NewBOOf<TTestNamedEx>(*dm);
  ex->Name.Set(QStringLiteral("Õ"));
  QBuffer exBuffer;
  exBuffer.open(QIODevice::WriteOnly);
  ex->SaveToStream(exBuffer);
  // An unsaved object is written with id 0. "Õ" is the single unit D5 00, and the last four zero
  // bytes are the length of the empty Kood, which follows the name.
  EXPECT_EQ(exBuffer.data(), hex("0A 00 01 00 00 00 00 00 01 00 00 00 D5 00 00 00 00 00"));
}

TEST_F(ObjectTest, StreamRecordIsReadBackAndWrongRecordsAreRefused) {
  struct Case {
    const char* bytes;
    QString error;  // empty: no exception
  };
  // The second record has both a wrong class and a wrong format, and the class error is the one
  // raised, so the class is checked first. The last two records end inside the id and inside the
  // class number.
  const Case cases[] = {
      {"09 00 01 00 07 00 00 00", {}},
      {"0A 00 02 00 07 00 00 00", QStringLiteral("Wrong BO class ID: 10, expected 9")},
      {"09 00 02 00 07 00 00 00", QStringLiteral("Wrong stream format: 2 for BO class 9")},
      {"09 00 01 00 07 00", QStringLiteral("Stream read error")},
      {"09", QStringLiteral("Stream read error")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    auto bo = NewNamed(QStringLiteral("Uus"));
    // QBuffer works on the byte array it is given by pointer, so the bytes need a named variable
    // that lives as long as the buffer.
    QByteArray data = hex(c.bytes);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    if (c.error.isEmpty()) {
      EXPECT_NO_THROW(bo->LoadFromStream(buffer));
    } else {
      EXPECT_THROW_MSG(bo->LoadFromStream(buffer), EBOError, c.error);
    }
  }
  auto bo = NewNamed(QStringLiteral("Uus"));
  QByteArray data = hex("09 00 01 00 07 00 00 00 02 00 00 00 41 00 42 00");
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  // Loading takes the eight header bytes and stops in front of the name. The object then has id 7
  // in state boID, although no row 7 was added and its own name "Uus" came from elsewhere.
  bo->LoadFromStream(buffer);
  EXPECT_EQ(bo->GetID(), 7);
  EXPECT_EQ(bo->GetState(), boID);
  EXPECT_EQ(readUString(buffer), QStringLiteral("AB"));  // the reader of a named record reads the name itself
}

TEST_F(ObjectTest, TooLongAndDuplicateNameGiveOneErrorWithBothFindings) {
  // The limit is 5 characters and "Pikknimi" has 8. AddNamed still stores it, so that helper does
  // not go through validation, and the new object below breaks the length rule and the duplicate
  // rule together.
  db.Table(QStringLiteral("TAB_Named")).columns[QStringLiteral("Name")] = {5, true, true};
  AddNamed(QStringLiteral("Pikknimi"));
  auto bo = NewNamed(QStringLiteral("Pikknimi"));
  // Save gathers the findings before it raises, and it does so before the database is touched: the
  // object stays new and the save counter stays 0.
  EXPECT_THROW_MSG(bo->Save(), EBOError,
                   QStringLiteral("Vigased andmed:\r\n"
                                  " - Nimi \"Pikknimi\" on pikem kui lubatud 5 märki.\r\n"
                                  " - Nimi \"Pikknimi\" on juba kasutusel\r\n"));
  EXPECT_EQ(bo->GetState(), boNew);
  EXPECT_EQ(db.saves, 0);

  IBOValidityInfoList errors;
  EXPECT_FALSE(bo->IsValid(errors));
  ASSERT_EQ(errors->GetCount(), 2);
  EXPECT_EQ(errors->GetItem(0)->GetKind(), ekInvalid);
  EXPECT_EQ(errors->GetItem(0)->GetPropName(), QStringLiteral("Name"));
  EXPECT_EQ(errors->GetItem(1)->GetKind(), ekInUse);
  EXPECT_EQ(errors->ValidatedBO(), bo);

  // The object itself does not count as a duplicate of its own row.
  auto stored = Named(1);
  // "Nimi" has 4 letters and fits the limit, so this save passes and leaves the name stored under
  // the object's own id.
  stored->Name.Set(QStringLiteral("Nimi"));
  stored->Save();
  EXPECT_TRUE(stored->IsValid(errors));
}

TEST_F(ObjectTest, ValidationRulesOfNamedObjects) {
  db.Table(QStringLiteral("TAB_NamedEx")).columns[QStringLiteral("ExtID")] = {4, true, true};
  // The property Kood lives in column ExtID: the limit and the existing value are set up under the
  // column name, while the messages speak of Kood.
  db.Insert(QStringLiteral("TAB_NamedEx"), {{QStringLiteral("Name"), TVariant(QStringLiteral("Olemas"))},
                                            {QStringLiteral("ExtID"), TVariant(QStringLiteral("K1"))}});
  struct Case {
    const char* name;
    const char* kood;
    QString text;
  };
  // Two missing values are reported together, Name before Kood. With a limit of 4, "KOODID" is too
  // long with its 6 letters, "K1" is taken by the row above, and "K2" passes.
  const Case cases[] = {
      {"", "", QStringLiteral(" - Nimi peab olema määratud\r\n - Kood peab olema määratud\r\n")},
      {"Uus", "KOODID", QStringLiteral(" - Kood \"KOODID\" on pikem kui lubatud 4 märki.\r\n")},
      {"Uus", "K1", QStringLiteral(" - Kood \"K1\" on juba kasutusel\r\n")},
      {"Uus", "K2", QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kood);
    auto bo = NewBOOf<TTestNamedEx>(*dm);
    bo->Name.Set(QString::fromUtf8(c.name));
    bo->Kood.Set(QString::fromUtf8(c.kood));
    // The list is read after a passing check too, so IsValid must leave a usable list when there
    // are no findings; its text is then empty.
    IBOValidityInfoList errors;
    EXPECT_EQ(bo->IsValid(errors), c.text.isEmpty());
    EXPECT_EQ(errors->GetText(), c.text);
  }
}

TEST(ValidityInfoList, AddListCopiesKindAndMessageOnly) {
  TBOValidityInfoList a(nullptr), b(nullptr);
  b.Add(ekRequired, QStringLiteral("Üks"), QStringLiteral("Name"));
  b.AddError(nullptr, QStringLiteral("Kaks"), QStringLiteral("Kood"));
  // The copied entry loses its property name "Kood", so a merged list can still be shown to the
  // user but no longer tells which field an entry belongs to.
  a.AddList(&b);
  ASSERT_EQ(a.GetCount(), 2);
  EXPECT_EQ(a.GetItem(1)->GetKind(), ekAdded);
  EXPECT_EQ(a.GetItem(1)->GetPropName(), QString());
  EXPECT_EQ(a.GetText(), QStringLiteral(" - Üks\r\n - Kaks\r\n"));
  EXPECT_EQ(TBOValidityInfoList(nullptr).GetText(), QString());
  EXPECT_THROW_MSG(a.GetItem(2), EBOError, QStringLiteral("List index out of bounds (2)"));
}

TEST_F(ObjectTest, CloneIsANewObjectWithTheSameNames) {
  db.Insert(QStringLiteral("TAB_NamedEx"), {{QStringLiteral("Name"), TVariant(QStringLiteral("Nimi"))},
                                            {QStringLiteral("ExtID"), TVariant(QStringLiteral("K"))}});
  auto bo = GetBOOf<TTestNamedEx>(*dm, 1);
  // The source is known only by its id here, yet the copy has both texts, so Clone has to get the
  // source's data loaded. The copy starts with id 0 and is therefore not the same object as row 1.
  auto copy = std::dynamic_pointer_cast<TTestNamedEx>(bo->Clone());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetID(), 0);
  EXPECT_EQ(copy->GetState(), boNew);
  EXPECT_EQ(copy->Name(), QStringLiteral("Nimi"));
  EXPECT_EQ(copy->Kood(), QStringLiteral("K"));
  EXPECT_FALSE(copy->IsSameBO(bo));
  EXPECT_TRUE(GetBOOf<TTestNamedEx>(*dm, 1)->IsSameBO(bo));
}

TEST_F(ObjectTest, EqualityOfNamesIgnoresTheCaseOfAToZOnly) {
  // "PäRNU" differs from "Pärnu" in plain letters only and matches, while "PÄRNU" also turns ä
  // into Ä, which is not folded.
  const struct {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {{"Tallinn", "TALLINN", true}, {"Pärnu", "PäRNU", true}, {"Pärnu", "PÄRNU", false}, {"A", "B", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a);
    EXPECT_EQ(NewNamed(QString::fromUtf8(c.a))->IsEqual(NewNamed(QString::fromUtf8(c.b))), c.equal);
  }
  auto ex1 = NewBOOf<TTestNamedEx>(*dm), ex2 = NewBOOf<TTestNamedEx>(*dm);
  ex1->Name.Set(QStringLiteral("a"));
  ex2->Name.Set(QStringLiteral("A"));
  ex1->Kood.Set(QStringLiteral("k"));
  ex2->Kood.Set(QStringLiteral("x"));
  // The names match after folding, so it is Kood, "k" against "x", that makes the two unequal.
  EXPECT_FALSE(ex1->IsEqual(ex2));
  EXPECT_TRUE(ex1->IsEqual(NewNamed(QStringLiteral("A"))));  // a named object without Kood: names only
  // A kind of object that the comparison does not handle raises an error instead of counting as
  // unequal. For IsSameBO null is not such a case: it gives plain false.
  EXPECT_THROW_MSG(NewNamed(QStringLiteral("A"))->IsEqual(NewBOOf<TTestItem>(*dm)), EBOError,
                   QStringLiteral("TTestNamed.IsEqual() is not implemented"));
  EXPECT_THROW_MSG(NewNamed(QStringLiteral("A"))->IsSameBO(std::make_shared<TTestPlain>()), EBOError,
                   QStringLiteral("TTestNamed.IsSameBO() is not implemented"));
  EXPECT_FALSE(NewNamed(QStringLiteral("A"))->IsSameBO(nullptr));
}

TEST_F(ObjectTest, CaptionsAndImplements) {
  auto bo = NewNamed(QStringLiteral("Nimi"));
  // A named object shows its name. An item has no name and falls back on its class caption, and
  // the plain object shows its class name.
  EXPECT_EQ(bo->GetCaption(), QStringLiteral("Nimi"));
  EXPECT_EQ(bo->GetClassCaption(), QStringLiteral("Test nimi"));
  auto item = NewBOOf<TTestItem>(*dm);
  EXPECT_EQ(item->GetCaption(), QStringLiteral("Test rida"));
  EXPECT_EQ(std::make_shared<TTestPlain>()->GetCaption(), QStringLiteral("TTestPlain"));
  for (const TGUID& iid : {IID_IBaseBO, IID_IPersistentBO, IID_INamedBO, IID_IStreamable, BOClassGUID(9)})
    EXPECT_TRUE(bo->Implements(iid));
  EXPECT_FALSE(bo->Implements(IID_INamedExBO));
  EXPECT_FALSE(bo->Implements(BOClassGUID(10)));
  EXPECT_TRUE(item->Implements(IID_IOwnedBO));
}

TEST_F(ObjectTest, DifferOfReferences) {
  auto a = Named(AddNamed(QStringLiteral("A")));
  EXPECT_FALSE(BOsDiffer(nullptr, nullptr));
  EXPECT_TRUE(BOsDiffer(a, nullptr));
  EXPECT_TRUE(BOsDiffer(nullptr, a));
  // Identity decides, not content: the object fetched again by its id does not differ, but a clone
  // with the same name and id 0 does.
  EXPECT_FALSE(BOsDiffer(a, Named(a->GetID())));
  EXPECT_TRUE(BOsDiffer(a, a->Clone()));
}

TEST_F(ObjectTest, WritingAStreamPropertyMarksItsOwner) {
  auto item = GetBOOf<TTestItem>(*dm, AddItem(0, 1));
  TStreamProperty stream(item);
  ASSERT_TRUE(stream.open(QIODevice::ReadWrite));
  // Opening for writing is not yet a change; the item leaves boID with the first write.
  EXPECT_EQ(item->GetState(), boID);
  EXPECT_EQ(stream.write("ab", 2), 2);
  EXPECT_EQ(stream.data(), QByteArray("ab"));
  EXPECT_EQ(item->GetState(), boChanged);
}

}  // namespace
}  // namespace vix::opf::test
