// The importer framework: field look-up, values, the log, the selection, the save with its
// failures and cancel, the identity cache after a save, and the release.
#include <gtest/gtest.h>

#include "dm/dm.h"
#include "exchange/impamet.h"
#include "exchange/importers.h"
#include "exchangefixture.h"
#include "fb/error.h"
#include "opf/dm.h"
#include "opf/errors.h"
#include "opf/progress.h"
#include "support/expect_throw.h"
#include "support/shorthand.h"

namespace qor::test {
namespace {

using vix::opf::IBaseBO;

// The schedule rows' field table; a row renames the stored position named by field 0 to
// field 4's text.
class TTestImporter : public TBaseDataImporter {
 public:
  // The order of these calls fixes the field numbers 0 to 4 that ImportRow, FieldIndex and the
  // log's "1]" to "5]" lines go by, so a field put in between shifts them all. The boolean is the
  // required mark, and the list holds other headings a column may carry for the same field.
  explicit TTestImporter(std::shared_ptr<TDataMngrFireBirdUIB> dm) : TBaseDataImporter(std::move(dm)) {
    AddField(QString::fromUtf8("Töölepingu tunnus"), true, TImpFieldType::ftString, {"tooleping", "uksekood"});
    AddField("Alghetk", true, TImpFieldType::ftDateTime);
    AddField(QString::fromUtf8("Lõpphetk"), false, TImpFieldType::ftDateTime, {"lopphetk"});
    AddField("Tegevuse kestus", false, TImpFieldType::ftWord, {"kestus"});
    AddField("Tegevuse tunnus", true, TImpFieldType::ftString, {"tegevus"});
  }
  // Leaves `bo` null for a row that matches no stored position or that ListIfValid refuses. The
  // new name is set before ListIfValid is asked, so the check sees the object as it would be
  // saved.
  void ImportRow(const TFieldArray& fields, IBaseBO& bo) override {
    bo = nullptr;
    const vix::opf::IAnyBOList all = DataManager().GetAllBOs(TBOAmet::StaticClass().GUID());
    for (const IBaseBO& found : all->Items()) {
      auto amet = std::static_pointer_cast<TBOAmet>(found);
      if (amet->Name() != FieldText(fields[0])) continue;
      amet->Name.Set(FieldText(fields[4]));
      if (ListIfValid(amet, fields)) bo = amet;
    }
  }
  using TBaseDataImporter::AddOptionCombo;
  using TBaseDataImporter::CaptionWidth;
  using TBaseDataImporter::FieldDate;
  using TBaseDataImporter::FieldText;
  using TBaseDataImporter::LogRowError;
};

// The text "<empty>" stands for a default-constructed value, which the log prints as NULL; an
// empty string stays a text value. The first row gets number 2, the second 3, because RowCount()
// is read before the row is added.
std::unique_ptr<TImportDataSet> MarkedRows(const QStringList& columns, const QList<QStringList>& rows) {
  TImportTable table(columns, TImportFormat{});
  for (const QStringList& row : rows) {
    std::vector<TImportValue> values;
    for (const QString& text : row)
      values.push_back(text == "<empty>" ? TImportValue{} : TImportValue{TImportValueKind::Text, text, 0, 0});
    table.AddRow(table.RowCount() + 2, std::move(values));
  }
  return std::make_unique<TImportDataSet>(std::move(table));
}

// Positions of `names` imported (unsaved) by a position importer.
std::shared_ptr<TAmetinimiBOImporter> Imported(Session& s, const QStringList& names) {
  auto importer = std::make_shared<TAmetinimiBOImporter>(s.dm);
  QList<QStringList> rows;
  for (const QString& name : names) rows << QStringList{name};
  // The data set is a temporary and is gone after this statement, so callers work with the
  // importer's own lists and not with the source rows.
  ImportRows(*importer, *MarkedRows({"Ameti nimi"}, rows));
  return importer;
}

// Counts in the database itself, so objects that an importer holds unsaved do not show up here.
int StoredPositions() { return Db().queryInt("SELECT COUNT(*) FROM TAB_Amet"); }

TEST(ImporterFramework, FieldIndex) {
  Session s;
  TTestImporter importer(s.dm);
  const struct {
    const char* name;
    int index;
  } cases[] = {
      {"TOOLEPING", 0},    {"'Alghetk'", 1},  {"\"lopphetk\"", 2},
      {"\"\"", -1},        {"UKSEKOOD", 0},   {"LÕPPHETK", 2},
      {"Kestus", 3},       {"'tegevus\"", 4}, {"\"Töölepingu tunnus\"", 0},
      {"'x'", -1},         {"'", -1},         {"Alghetk ", -1},
      {"''Alghetk''", -1},
  };
  // Look-up ignores case, also for Õ, and takes one quote of either kind off each end without
  // asking that they match: 'tegevus" gives 4. Only one layer goes, so ''Alghetk'' still has
  // quotes and fails, and a trailing blank is not trimmed.
  for (const auto& c : cases) EXPECT_EQ(importer.FieldIndex(QString::fromUtf8(c.name)), c.index) << c.name;
}

TEST(ImporterFramework, ValuesLogAndSelection) {
  Session s;
  ClearPositions();
  TTestImporter importer(s.dm);
  importer.SetClock([] { return QDateTime(QDate(2024, 3, 4), QTime(8, 5, 9)); });
  // There is no column for Lõpphetk or for the required Tegevuse tunnus, and the duration column
  // is present but empty. The three readers and the log line below must tell these cases apart.
  const auto data = MarkedRows({"tooleping", "Alghetk", "kestus"}, {{"  x ", "30.12.1899", "<empty>"}});
  const TFieldArray fields = MapColumns(importer, *data);
  EXPECT_EQ(TTestImporter::FieldText(fields[0]), "x");
  EXPECT_EQ(TTestImporter::FieldDate(fields[1]), vix::NoDate);  // day 0 is no date
  EXPECT_EQ(TTestImporter::FieldDate(fields[3]), vix::NoDate);
  EXPECT_EQ(TTestImporter::FieldText(fields[2]), QString());

  importer.BeginImport();
  importer.LogRowError("Viga", fields);
  // BeginImport writes the time and the field list, with "!" for a required field. In the row line
  // NIL means that no column was mapped and NULL that the column's value is empty; "  x " keeps
  // the blanks that FieldText trims away.
  EXPECT_EQ(importer.LogText(), QString::fromUtf8("04.03.2024 08:05:09\r\n"
                                                  "1] Töölepingu tunnus: String !\r\n"
                                                  "2] Alghetk: DateTime !\r\n"
                                                  "3] Lõpphetk: DateTime\r\n"
                                                  "4] Tegevuse kestus: Word\r\n"
                                                  "5] Tegevuse tunnus: String !\r\n"
                                                  "  x ;30.12.1899;NIL;NULL;NIL\r\n"
                                                  "Viga\r\n"));
  importer.EndImport();
  EXPECT_EQ(importer.SelectedItems()->GetCount(), 0);
  // The test importer does not name a class of its own, so this is the base class's answer.
  EXPECT_EQ(vix::opf::GUIDToString(importer.ImportClass()), "{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}");
  // An empty selection saves nothing.
  EXPECT_TRUE(importer.SaveSelected(nullptr));
  EXPECT_EQ(StoredPositions(), 0);

  const auto positions = Imported(s, {"A", "B", "C"});
  const IBaseBO b = positions->ImportedItems()->GetItem(1);
  // Imported objects start out selected; taking one of three out of the selection leaves two.
  EXPECT_TRUE(positions->IsSelected(b));
  positions->SetSelected(b, false);
  EXPECT_EQ(positions->SelectedItems()->GetCount(), 2);
  // Made by the same data manager but never listed by this importer. Both calls must throw for it,
  // as a plain false from IsSelected would hide the mix-up.
  const IBaseBO foreign = vix::opf::NewBOOf<TBOAmet>(*s.dm);
  EXPECT_THROW_MSG(positions->SetSelected(foreign, true), vix::opf::EBOListError, "BO is not in the valid items list");
  EXPECT_THROW_MSG(positions->IsSelected(foreign), vix::opf::EBOListError, "BO is not in the valid items list");
  for (const IBaseBO& bo : positions->ImportedItems()->Items()) positions->SetSelected(bo, false);
  EXPECT_TRUE(positions->SaveSelected(nullptr));
  EXPECT_EQ(StoredPositions(), 0);
}

TEST(ImporterFramework, OptionDescriptors) {
  Session s;
  TTestImporter importer(s.dm);
  TOptionMetrics metrics;
  // A fixed six pixels a character makes the rectangles below countable by hand: "&Tunnus" is 7
  // characters with its ampersand, so 42, and "Muu" is 18.
  metrics.TextWidth = [](const QString& text) { return 6 * static_cast<int>(text.size()); };
  metrics.LabelHeight = 13;
  metrics.ComboHeight = 21;
  TImportOptionPanel panel(400, metrics);
  // A top of -1 leaves the starting place to BuildOptions, which answers 12 even when it adds no
  // option.
  int top = -1;
  importer.BuildOptions(panel, top, 100);
  EXPECT_EQ(top, 12);
  EXPECT_EQ(panel.Count(), 0);
  EXPECT_EQ(importer.HasOptions(), 0);
  EXPECT_TRUE(importer.CanImport(panel));
  EXPECT_EQ(TTestImporter::CaptionWidth(panel, "&Tunnus"), 42 + 18);

  int changes = 0;
  // The reference is read again after a second option is added and after Change, so the panel must
  // not move its options in memory when it grows.
  TImportOption& right = TTestImporter::AddOptionCombo(
      panel, top, [&] { ++changes; }, "Nimi,Kood", "&Tunnus", 100);
  EXPECT_EQ(top, 12 + 21 + 8);
  // A label width of -1 puts the control right after its own label: 10 + 18 + 8 = 36. The top
  // passed in is 41, the control starts 4 below it at 45, and the label is centred at 45 + (21 -
  // 13) / 2 = 49.
  TImportOption& left = TTestImporter::AddOptionCombo(panel, top, nullptr, "A", "Muu", -1);
  EXPECT_EQ(right.Items, (QStringList{"Nimi", "Kood"}));
  EXPECT_EQ(right.Label, (TOptionRect{100 - 8 - 42, 20, 42, 13}));      // ends 8 pixels before the label width
  EXPECT_EQ(right.Control, (TOptionRect{100, 16, 400 - 5 - 100, 21}));  // centred on the label
  EXPECT_TRUE(right.AnchorRight);
  EXPECT_EQ(left.Label, (TOptionRect{10, 49, 18, 13}));
  EXPECT_EQ(left.Control, (TOptionRect{36, 45, 400 - 5 - 36, 21}));
  panel.Change(0, 1);
  EXPECT_EQ(right.Value, 1);
  EXPECT_EQ(changes, 1);
}

TEST(ImporterFramework, LogFileIsUtf8WithoutMarkAndReplacesTheFile) {
  Session s;
  TTestImporter importer(s.dm);
  importer.SetClock([] { return QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58)); });
  importer.BeginImport();
  importer.AppendLog(QString::fromUtf8("Õ"));
  vix::test::TempDir dir;
  // The old file is longer than the new log, so a save that only overwrote the beginning would
  // leave x's behind and fail the check of the last bytes.
  const QString log = WriteFile(dir.path(), "imp.log", QByteArray(500, 'x'));
  importer.SaveLog(log);
  const QByteArray bytes = ReadFile(log);
  // The first byte has to be the date's "3", which rules out a byte order mark, and each ö has to
  // be two bytes.
  EXPECT_TRUE(bytes.startsWith("31.12.2024 23:59:58\r\n1] T\xC3\xB6\xC3\xB6lepingu tunnus: String !\r\n"));
  EXPECT_TRUE(bytes.endsWith("\r\n\xC3\x95\r\n"));
  EXPECT_THROW(importer.SaveLog(dir.path() + "/puudub/imp.log"), vix::Exception);
}

TEST(ImporterFramework, AFailedSaveKeepsNothingAndNamesTheStatement) {
  Session s;
  ClearPositions();
  const auto importer = Imported(s, {"Esimene", "Teine"});
  auto second = std::static_pointer_cast<TBOAmet>(importer->ImportedItems()->GetItem(1));
  // Emptied after the import, so the importer's row check has already passed and the refusal comes
  // from the database, after the first position's turn.
  second->Name.Set(QString());  // the database refuses a position without a name
  EXPECT_THROW_MSG(importer->SaveSelected(nullptr), vix::fb::Error, vix::test::Contains("\r\n\r\nINSERT INTO TAB_Amet"),
                   vix::test::Contains(" = NULL\r\n"));
  EXPECT_EQ(StoredPositions(), 0);
  // Identities go back to 0 as well; otherwise an object that was never stored would look like a
  // stored one.
  for (const IBaseBO& bo : importer->ImportedItems()->Items())
    EXPECT_EQ(std::static_pointer_cast<TBOAmet>(bo)->GetID(), 0);
}

TEST(ImporterFramework, ACancelledSaveWritesNothing) {
  Session s;
  ClearPositions();
  const auto importer = Imported(s, {"A", "B", "C"});
  vix::opf::TRunProgress progress;
  progress.CancelAfterPolls(2);
  EXPECT_FALSE(importer->SaveSelected(&progress));
  EXPECT_EQ(progress.Lines().first(), "Salvestan...");
  EXPECT_EQ(StoredPositions(), 0);
  for (const IBaseBO& bo : importer->ImportedItems()->Items())
    EXPECT_EQ(std::static_pointer_cast<TBOAmet>(bo)->GetID(), 0);
  // The same importer can save again after a cancel: the selection is still there, and all three
  // objects are inserted as new.
  vix::opf::TRunProgress fine;
  EXPECT_TRUE(importer->SaveSelected(&fine));
  EXPECT_EQ(StoredPositions(), 3);
}

TEST(ImporterFramework, SavedObjectsAreTheOnesTheCacheAnswers) {
  Session s;
  ClearPositions();
  const auto importer = Imported(s, {"Juht"});
  auto amet = std::static_pointer_cast<TBOAmet>(importer->ImportedItems()->GetItem(0));
  ASSERT_TRUE(importer->SaveSelected(nullptr));
  ASSERT_NE(amet->GetID(), 0);
  // Pointers are compared, not contents: a second object for the same row would let two copies
  // drift apart. FindBO below takes another way to the same cache.
  EXPECT_EQ(vix::opf::GetBOOf<TBOAmet>(*s.dm, amet->GetID()).get(), amet.get());
  IBaseBO found;
  s.dm->FindBO(TBOAmet::StaticClass().GUID(), amet->GetID(), found);
  EXPECT_EQ(found.get(), amet.get());
}

TEST(ImporterFramework, ReleaseAndTheNextPassRefreshChangedObjects) {
  Session s;
  ClearPositions();
  Db().execute("INSERT INTO TAB_Amet (UID, Name) VALUES (7001, 'Vana')");
  auto importer = std::make_unique<TTestImporter>(s.dm);
  const auto data = MarkedRows({"tooleping", "tegevus"}, {{"Vana", "Uus"}});
  ImportRows(*importer, *data);
  auto amet = vix::opf::GetBOOf<TBOAmet>(*s.dm, 7001);
  ASSERT_EQ(importer->ImportedItems()->GetCount(), 1);
  EXPECT_EQ(amet->Name(), "Uus");
  EXPECT_EQ(amet->GetState(), vix::opf::boChanged);
  // The next pass drops the previous pass's changes first.
  importer->BeginImport();
  // The reset is what lets the second pass work: the row looks for "Vana", and with the name still
  // at "Uus" ImportRow would find no position to change.
  EXPECT_EQ(amet->Name(), "Vana");
  ImportRows(*importer, *data);
  EXPECT_EQ(amet->Name(), "Uus");
  importer.reset();  // released unsaved
  EXPECT_EQ(amet->Name(), "Vana");
  // The rename lived only in the cached object, and no SaveSelected was called, so the stored row
  // has kept its name throughout.
  EXPECT_EQ(Db().queryText("SELECT Name FROM TAB_Amet WHERE UID = 7001"), "Vana");
}

}  // namespace
}  // namespace qor::test
