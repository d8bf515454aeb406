// The sectioned binary object stream: annexes with their contracts, persons and positions
// written from one database and read into another; streams that lie, are cut short or
// inflate beyond bounds are refused before anything is saved.
#include <gtest/gtest.h>
#include <zlib.h>

#include <QBuffer>
#include <QFile>
#include <QtEndian>

#include "fb/statement.h"
#include "fb/transaction.h"
#include "model/boisik.h"
#include "model/ids.h"
#include "model/registers.h"
#include "opf/boexport.h"
#include "opf/boexportxml.h"
#include "opf/boimport.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "support/expect_throw.h"
#include "support/shorthand.h"
#include "sysfixture.h"

namespace qor::test {
namespace {

using namespace vix::opf;
using vix::test::Day;
using vix::test::StartsWith;

// -- Test exporters: an annex refers to its contract and position, a contract to its person.

class IsikExporter : public TBaseExporterBin<TBOIsik> {
 public:
  using TBaseExporterBin::TBaseExporterBin;

 protected:
  // The base writes the start of the record, then the fields follow. IsikImporter::ReadBO reads
  // the three strings back in this order, so a field added or moved here has to change there too.
  // A string too long for the short form makes the whole export fail, as ExporterRules shows with
  // a first name of 300 letters.
  void WriteBO(QIODevice& s, const IBOIsik& bo) override {
    TBaseExporterBin::WriteBO(s, bo);
    WriteShortStr(bo->Eesnimi());
    WriteShortStr(bo->Perenimi());
    WriteShortStr(bo->Isikukood());
  }
  std::shared_ptr<IExporter> CreateExporterFor(const TGUID&) override { return nullptr; }
};

class AmetExporter : public TBaseExporterBin<TBOAmet> {
 public:
  using TBaseExporterBin::TBaseExporterBin;

 protected:
  void WriteBO(QIODevice& s, const IBOAmet& bo) override {
    TBaseExporterBin::WriteBO(s, bo);
    WriteShortStr(bo->Name());
  }
  std::shared_ptr<IExporter> CreateExporterFor(const TGUID&) override { return nullptr; }
};

class LepingExporter : public TBaseExporterBin<TBOTooleping> {
 public:
  using TBaseExporterBin::TBaseExporterBin;
  // Adding a contract also adds its person, so that the reference WriteBO writes later has an
  // object in the persons' section. The base answers 0 for nullptr, and the check then keeps bo
  // from being dereferenced.
  std::int32_t AddBO(const IBOTooleping& bo) override {
    const std::int32_t id = TBaseExporterBin::AddBO(bo);
    if (bo) GetExporter<TBOIsik>()->AddBO(bo->Isik());
    return id;
  }

 protected:
  // The person goes out as a reference, not as data. LepingImporter::ReadBO takes it as an Int32
  // and then reads the two dates in the same order.
  void WriteBO(QIODevice& s, const IBOTooleping& bo) override {
    TBaseExporterBin::WriteBO(s, bo);
    WriteBORef(bo->Isik());
    WriteInt32(bo->Alates());
    WriteInt32(bo->Kuni());
  }
  // Answers none although AddBO asks for a persons' exporter: that one is made by LisaExporter,
  // the only binary exporter here that creates others. Persons therefore form a section of the
  // stream beside the contracts.
  std::shared_ptr<IExporter> CreateExporterFor(const TGUID&) override { return nullptr; }
};

class LisaExporter : public TBaseExporterBin<TBOToolepinguLisa> {
 public:
  // In this constructor the virtual CreateExporterFor is already LisaExporter's own, so the
  // positions' exporter can be made here. It exists even when no annex has a position, the case
  // RegisteredSectionWithoutObjectsIsNotCounted needs.
  LisaExporter() : TBaseExporterBin(nullptr) { GetExporter<TBOAmet>(); }  // positions are always a section
  // One call gathers everything an annex needs: its contract, through LepingExporter::AddBO the
  // contract's person, and its position. An annex without a position passes nullptr on, which adds
  // nothing.
  std::int32_t AddBO(const IBOToolepinguLisa& bo) override {
    const std::int32_t id = TBaseExporterBin::AddBO(bo);
    if (bo) {
      GetExporter<TBOTooleping>()->AddBO(bo->Tooleping());
      GetExporter<TBOAmet>()->AddBO(bo->Amet());
    }
    return id;
  }

 protected:
  // Both references come before the dates, as LisaImporter::ReadBO expects. A missing position is
  // read back there as reference 0.
  void WriteBO(QIODevice& s, const IBOToolepinguLisa& bo) override {
    TBaseExporterBin::WriteBO(s, bo);
    WriteBORef(bo->Tooleping());
    WriteBORef(bo->Amet());
    WriteInt32(bo->Alates());
    WriteInt32(bo->Kuni());
  }
  // A further class to be exported needs a case here, and its counterpart in both GetImporter and
  // KnowsClass of LisaRootImporter, or its section is refused on reading.
  std::shared_ptr<IExporter> CreateExporterFor(const TGUID& guid) override {
    switch (BOClassIDOfGUID(guid)) {
      case cid::IBOIsik:
        return std::make_shared<IsikExporter>(this);
      case cid::IBOTooleping:
        return std::make_shared<LepingExporter>(this);
      case cid::IBOAmet:
        return std::make_shared<AmetExporter>(this);
      default:
        return nullptr;
    }
  }
};

// -- Test importers -------------------------------------------------------------------------

class IsikImporter : public TBaseImporterBin<TBOIsik> {
 public:
  using TBaseImporterBin::TBaseImporterBin;

 protected:
  // Each record becomes a new object of the target's data manager; nothing is looked up here among
  // the rows already stored. Nothing in the record names its fields, so reading in another order
  // than IsikExporter::WriteBO wrote would silently swap first and last name.
  IBOIsik ReadBO(TBinRecordReader& r, std::int32_t) override {
    auto isik = NewBOOf<TBOIsik>(Root().DataManager());
    isik->Eesnimi.Set(r.ReadShortStr());
    isik->Perenimi.Set(r.ReadShortStr());
    isik->Isikukood.Set(r.ReadShortStr());
    return isik;
  }
};

class AmetImporter : public TBaseImporterBin<TBOAmet> {
 public:
  using TBaseImporterBin::TBaseImporterBin;

 protected:
  IBOAmet ReadBO(TBinRecordReader& r, std::int32_t) override {
    auto amet = NewBOOf<TBOAmet>(Root().DataManager());
    amet->Name.Set(r.ReadShortStr());
    return amet;
  }
};

class LepingImporter : public TBaseImporterBin<TBOTooleping> {
 public:
  using TBaseImporterBin::TBaseImporterBin;

 protected:
  IBOTooleping ReadBO(TBinRecordReader& r, std::int32_t) override {
    auto leping = NewBOOf<TBOTooleping>(Root().DataManager());
    // The stream holds only the person's number. The root turns it into the object that stands for
    // it in this import, so the contract is linked to that object and not to a number of the
    // source database.
    leping->Isik.Set(Root().GetReferencedBO<TBOIsik>(r.ReadInt32()));
    leping->Alates.Set(r.ReadInt32());
    leping->Kuni.Set(r.ReadInt32());
    return leping;
  }
};

class LisaImporter : public TBaseImporterBin<TBOToolepinguLisa> {
 public:
  using TBaseImporterBin::TBaseImporterBin;

 protected:
  IBOToolepinguLisa ReadBO(TBinRecordReader& r, std::int32_t) override {
    auto lisa = NewBOOf<TBOToolepinguLisa>(Root().DataManager());
    lisa->Tooleping.Set(Root().GetReferencedBO<TBOTooleping>(r.ReadInt32()));
    // The number is read in either case, so that the dates behind it are taken from the right
    // place; only one other than 0 is looked up. Annex 601 has no position and keeps Amet unset.
    if (const std::int32_t amet = r.ReadInt32(); amet != 0) lisa->Amet.Set(Root().GetReferencedBO<TBOAmet>(amet));
    lisa->Alates.Set(r.ReadInt32());
    lisa->Kuni.Set(r.ReadInt32());
    return lisa;
  }
};

// The root of an annex import, handed to the import save as its importer.
class LisaRootImporter : public TRootBOImporter, public IDataImporter {
 public:
  using TRootBOImporter::TRootBOImporter;
  // The import save sees the root through these four methods: the class of the main list, the list
  // itself, and the referenced lists by index from 0. They hand out what the importers have read,
  // so Import has to run before the save.
  TGUID GetClassGUID() const override { return TBOToolepinguLisa::StaticClass().GUID(); }
  IAnyBOList GetMainList() const override { return ListOf(MainImporter()); }
  int GetReferencedListCount() const override { return static_cast<int>(ReferencedImporters().size()); }
  IAnyBOList GetReferencedList(int i) const override { return ListOf(ReferencedImporters().at(i)); }

 protected:
  // Has to list the same classes as KnowsClass. For a class id outside both, such as 99 in
  // BadStreamsAreRefused, the expected message is the one naming the section and its byte, not the
  // one raised here.
  std::shared_ptr<IImporter> GetImporter(int classID, int) override {
    switch (classID) {
      case cid::IBOIsik:
        return std::make_shared<IsikImporter>(*this);
      case cid::IBOTooleping:
        return std::make_shared<LepingImporter>(*this);
      case cid::IBOToolepinguLisa:
        return std::make_shared<LisaImporter>(*this);
      case cid::IBOAmet:
        return std::make_shared<AmetImporter>(*this);
    }
    throw EOPFError(QStringLiteral("No importer for class %1").arg(classID));
  }
  bool KnowsClass(int classID) const override {
    return classID == cid::IBOIsik || classID == cid::IBOTooleping || classID == cid::IBOToolepinguLisa ||
           classID == cid::IBOAmet;
  }

 private:
  // The objects an importer read, as a list of its class.
  static IAnyBOList ListOf(const std::shared_ptr<IImporter>& importer) {
    // The importer's static type does not tell which objects it holds, so each class is tried with
    // a cast. The four are different template instances and each importer above derives from one
    // of them, so one call fills the list. An importer of a class without an add line would give
    // nullptr.
    IAnyBOList list;
    const auto add = [&](auto* typed, const TBOClass& cls) {
      if (!typed) return;
      list = std::make_shared<TBOList>(cls.GUID());
      for (const auto& bo : typed->Objects()) list->AddBO(bo);
    };
    add(dynamic_cast<TBaseImporterBin<TBOIsik>*>(importer.get()), TBOIsik::StaticClass());
    add(dynamic_cast<TBaseImporterBin<TBOTooleping>*>(importer.get()), TBOTooleping::StaticClass());
    add(dynamic_cast<TBaseImporterBin<TBOToolepinguLisa>*>(importer.get()), TBOToolepinguLisa::StaticClass());
    add(dynamic_cast<TBaseImporterBin<TBOAmet>*>(importer.get()), TBOAmet::StaticClass());
    return list;
  }
};

// -- Databases ------------------------------------------------------------------------------

vix::test::TestDatabase& Target() {
  // Made at first use and shared by the tests of this program. ExpectRefused counts on finding
  // none of the four kinds of rows in it, so a test that saves into it has to clean up after
  // itself.
  static vix::test::TestDatabase db;
  return db;
}

// Annexes with their contracts, persons and positions, one line each, in a stable order.
QStringList Annexes(vix::test::TestDatabase& db) {
  vix::fb::Transaction tr(db.attachment());
  // In SQL a NULL part makes the whole concatenation NULL, hence COALESCE around the code, the
  // contract's end and the position. The LEFT JOIN keeps an annex without a position, shown as
  // "-". No UID is in the line and the order is that of the text, so two databases compare equal
  // whatever numbers their rows have.
  vix::fb::Statement st(
      tr, QStringLiteral("SELECT i.Eesnimi || ' ' || i.Perenimi || '|' || COALESCE(i.Isikukood, '') || '|' || "
                         "l.Alates || '|' || COALESCE(l.Kuni, 0) || '|' || a.Alates || '|' || "
                         "COALESCE(am.Name, '-') FROM TAB_ToolepLisa a JOIN TAB_Tooleping l ON l.UID = "
                         "a.Tooleping JOIN TAB_Isik i ON i.UID = l.Isik LEFT JOIN TAB_Amet am ON am.UID = "
                         "a.Amet ORDER BY 1"));
  QStringList rows;
  while (st.fetch()) rows << st.asText(0);
  tr.commit();
  return rows;
}

int TargetRows() {
  // RDB$DATABASE holds exactly one row, so the four counts come back as one sum, which is 0 only
  // when all four tables are empty.
  return Target().queryInt(QStringLiteral(
      "SELECT (SELECT COUNT(*) FROM TAB_Isik) + (SELECT COUNT(*) FROM TAB_Tooleping) + (SELECT COUNT(*) FROM "
      "TAB_ToolepLisa) + (SELECT COUNT(*) FROM TAB_Amet) FROM RDB$DATABASE"));
}

// The stream of every annex of the source database.
QByteArray ExportAll(std::initializer_list<int> annexes = {600, 601, 602}) {
  // The session is declared first and so goes last, after the exporter that holds its objects.
  // Only annexes are added by hand; contracts, positions and persons follow through AddBO.
  Session s;
  auto root = std::make_shared<LisaExporter>();
  for (int id : annexes) root->AddBO(GetBOOf<TBOToolepinguLisa>(*s.dm, id));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadWrite);
  root->ExportToStream(buffer);
  return bytes;
}

void Import(const QByteArray& bytes, LisaRootImporter& root) {
  // QBuffer wants a pointer to a non-const array; opened ReadOnly it does not write, so the
  // caller's bytes stay as they are. This step only builds objects in the root, and saving them is
  // the separate sckImport command.
  QBuffer buffer(const_cast<QByteArray*>(&bytes));
  buffer.open(QIODevice::ReadOnly);
  root.Import(buffer);
}

// The stream's integers are little-endian whatever the machine. Nothing checks the range: four
// bytes from `at` must lie within the array.
std::int32_t Int32At(const QByteArray& bytes, int at) {
  return qFromLittleEndian<std::int32_t>(bytes.constData() + at);
}
// data() detaches a shared QByteArray, so patching a copy of a good stream leaves the good one
// unchanged.
void SetInt32(QByteArray& bytes, int at, std::int32_t v) { qToLittleEndian(v, bytes.data() + at); }

TEST(BOStream, AnnexesWithTheirRegistersAreReadIntoAnotherDatabaseEqual) {
  ASSERT_EQ(Annexes(Db()).size(), 3);
  const QByteArray bytes = ExportAll();
  // The main section, then the count of the sections written: contracts, positions, persons.
  const int count = 20 + Int32At(bytes, 16);
  // A section starts with five Int32: format at 0, class id at 4, number of records at 8, position
  // of its data at 12 and packed length at 16. The main section's data thus starts at 20 and ends
  // at 20 plus the length, where the count of the further sections stands.
  EXPECT_EQ(Int32At(bytes, 0), 1);
  EXPECT_EQ(Int32At(bytes, 4), cid::IBOToolepinguLisa);
  EXPECT_EQ(Int32At(bytes, 8), 3);
  EXPECT_EQ(Int32At(bytes, 12), 20);
  EXPECT_EQ(Int32At(bytes, count), 3);

  DmSession target(Target().params().database);
  LisaRootImporter root(target.dm);
  Import(bytes, root);
  EXPECT_EQ(root.ReferencedImporters().size(), 3u);
  TSysCommandArgs results;
  // The root is a local object, so the shared pointer the command takes gets a deleter that does
  // nothing; the default one would delete an object on the stack. Import has filled the root
  // before, and this command writes its objects to the database.
  target.dm->ExecuteSysCommand(sckImport, {std::shared_ptr<IDataImporter>(&root, [](IDataImporter*) {})}, nullptr,
                               results);
  EXPECT_EQ(Annexes(Target()), Annexes(Db()));
  // Leaves the target empty for the tests that count its rows. Contracts and annexes are not
  // named, yet TargetRows counts them too, so this relies on their going with the person.
  Target().execute(QStringLiteral("DELETE FROM TAB_Isik"));
  Target().execute(QStringLiteral("DELETE FROM TAB_Amet"));
}

TEST(BOStream, RegisteredSectionWithoutObjectsIsNotCounted) {
  const QByteArray bytes = ExportAll({601});  // no position: its exporter stays empty
  const int count = 20 + Int32At(bytes, 16);
  EXPECT_EQ(Int32At(bytes, count), 2);
  // Every counted section follows, with its data right after its header.
  int at = count + 4;
  // The data position counts from the start of the stream, not of the section, so a section at
  // `at` has to say at + 20. The next one begins behind the packed data. Ending exactly at the
  // stream's size shows that the two sections are all there is, with no empty one for positions.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Int32At(bytes, at + 12), at + 20);
    at += 20 + Int32At(bytes, at + 16);
  }
  EXPECT_EQ(at, bytes.size());
}

// A bad stream: what the import says, and nothing reaches the database.
void ExpectRefused(const QByteArray& bytes, const QString& start) {
  SCOPED_TRACE(start.toStdString());
  // Each stream gets its own data manager and root, so nothing of an earlier refusal carries over.
  // Only the start of the message is compared, which lets the cases below leave out byte numbers
  // that depend on packed lengths.
  DmSession target(Target().params().database);
  LisaRootImporter root(target.dm);
  EXPECT_THROW_MSG(Import(bytes, root), EOPFError, StartsWith(start));
  EXPECT_EQ(TargetRows(), 0);
}

TEST(BOStream, BadStreamsAreRefused) {
  const QByteArray good = ExportAll();
  // Behind the main section come four bytes with the count, so second - 4 is the place of the
  // count and second + 4 that of the next section's class id.
  const int second = 20 + Int32At(good, 16) + 4;  // the first section after the count

  // Without its last seven bytes the stream ends inside its last section; with only 12 bytes left,
  // not even the first header of 20 is whole.
  ExpectRefused(good.left(good.size() - 7), QStringLiteral("Binary stream: section at byte"));
  ExpectRefused(good.left(12), QStringLiteral("Binary stream: section at byte 0 is cut short"));

  struct Lie {
    int at;
    std::int32_t value;
    const char* message;
  };
  // The true record count at offset 8 is 3, and each false one meets a different check. With the 6
  // records of the other sections 4000 makes 4006, more than the 224 bytes of the stream; 40 makes
  // only 46 and fails against the main section's own data; 2 leaves a record over; 4 runs out of
  // bytes in the fourth. The number 224 is the size of `good`, so other source rows or another
  // packing change that text.
  const Lie lies[] = {
      {0, 2, "Binary stream: section at byte 0 has format 2, expected 1"},
      {4, 99, "Binary stream: section at byte 0 has class id 99, which cannot be imported"},
      {12, 24, "Binary stream: section at byte 0 has data offset 24, expected 20"},
      {16, 0x7FFFFFF0, "Binary stream: section at byte 0 has length 2147483632 beyond the end of the stream"},
      {8, 5000000, "Binary stream: section at byte 0 claims 5000000 records"},
      // more records than the stream has bytes: each would become an object
      {8, 4000, "Binary stream: its sections claim 4006 records; its 224 bytes hold at most 224"},
      {8, 40, "Binary stream: section at byte 0 claims 40 records in"},  // more than its inflated bytes hold
      {8, 2, "Binary stream: section at byte 0 holds"},                  // a record more than it claims
      {8, 4, "Binary stream: record of class 3 cut short at byte"},
      {second + 4, 99, "Binary stream: section at byte"},  // a sub-section of a class nobody imports
  };
  for (const Lie& lie : lies) {
    QByteArray bytes = good;
    SetInt32(bytes, lie.at, lie.value);
    ExpectRefused(bytes, QString::fromUtf8(lie.message));
  }

  // A huge sub-section count reads no further than the sections there are.
  QByteArray manyCounted = good;
  // Unlike the lies above, this stream is accepted: the reader ends with the three sections that
  // are there instead of trusting the count. Nothing is saved, as only Import runs.
  SetInt32(manyCounted, second - 4, 0x7FFFFFFF);
  DmSession target(Target().params().database);
  LisaRootImporter root(target.dm);
  Import(manyCounted, root);
  EXPECT_EQ(root.Directory().size(), 3u);
}

// A section inflating beyond what its bytes should give is refused as it inflates: zeros
// (deflate's best case) past 256 times their compressed length, and any data past 64 MiB.
TEST(BOStream, SectionInflatingBeyondTheBoundIsRefused) {
  // One annex record followed by filler, 65 MiB in all.
  QByteArray zeros(65 * 1024 * 1024, '\0');
  QByteArray pattern(65 * 1024 * 1024, '\0');
  // The pattern repeats after 1000 bytes, so it packs well but not as tightly as zeros. For zeros,
  // which deflate packs about 1000 to 1, 256 times the packed size is some 17 million bytes and
  // that bound stops them; for the pattern the product lies above 64 MiB, so the fixed bound comes
  // first.
  for (qsizetype i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<char>((i % 1000) * 7919 % 251);
  for (QByteArray* records : {&zeros, &pattern}) {
    // The record starts with the annex's number; the header built below claims this one record, so
    // the count gives no reason to refuse the section.
    SetInt32(*records, 0, 600);
    // compressBound gives the most room compress can need. compress then sets size to what it
    // used, and the array is cut to that, because the header's length and the bound of 256 times
    // both follow from the true packed size.
    uLongf size = compressBound(records->size());
    QByteArray packed(static_cast<qsizetype>(size), Qt::Uninitialized);
    ASSERT_EQ(compress(reinterpret_cast<Bytef*>(packed.data()), &size,
                       reinterpret_cast<const Bytef*>(records->constData()), records->size()),
              Z_OK);
    packed.resize(static_cast<qsizetype>(size));
    QByteArray bytes(20, '\0');
    SetInt32(bytes, 0, 1);
    SetInt32(bytes, 4, cid::IBOToolepinguLisa);
    SetInt32(bytes, 8, 1);
    SetInt32(bytes, 12, 20);
    SetInt32(bytes, 16, static_cast<std::int32_t>(packed.size()));
    const qint64 limit = std::min<qint64>(64 * 1024 * 1024, 256 * packed.size());
    ASSERT_EQ(limit < 64 * 1024 * 1024, records == &zeros);  // each filler meets its own bound
    ExpectRefused(bytes + packed,
                  QStringLiteral("Binary stream: section at byte 0 inflates to more than %1 bytes").arg(limit));
  }
}

TEST(BOStream, ExporterRules) {
  Session s;
  auto root = std::make_shared<LisaExporter>();
  auto lisa = GetBOOf<TBOToolepinguLisa>(*s.dm, 600);
  // nullptr is answered with 0 and adds nothing. Adding the same annex twice answers the same
  // number and keeps one record, so annexes sharing a contract or a position can each add it.
  EXPECT_EQ(root->AddBO(nullptr), 0);
  EXPECT_EQ(root->AddBO(lisa), 600);
  EXPECT_EQ(root->AddBO(lisa), 600);
  EXPECT_EQ(root->GetCount(), 1);

  QByteArray empty;
  QBuffer buffer(&empty);
  buffer.open(QIODevice::ReadWrite);
  // Without objects not even a header is written, although the constructor has already asked for
  // the positions' exporter.
  std::make_shared<LisaExporter>()->ExportToStream(buffer);
  EXPECT_TRUE(empty.isEmpty());

  // The leading byte counts UTF-8 bytes, not characters: 127 times "õ" at two bytes gives 254. The
  // refused text has only 192 characters but 128 + 64 * 2 = 256 bytes, one more than a single byte
  // can count.
  EXPECT_EQ(ShortStrBytes(QString(127, u'õ')).size(), 255);  // 254 bytes of UTF-8 and the length
  EXPECT_EQ(static_cast<unsigned char>(ShortStrBytes(QString(127, u'õ')).at(0)), 254);
  EXPECT_THROW_MSG(ShortStrBytes(QString(128, u'a') + QString(64, u'õ')), EOPFError, "string pikem kui 255 marki");

  // A file gets the stream's bytes; an export that fails leaves the file as it was.
  vix::test::TempDir dir;
  const QString file = dir.file(QStringLiteral("lisad.bin"));
  root->ExportToFile(file);
  QFile written(file);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  // ExportAll uses another session and a new exporter, so this also needs the same annex to give
  // the same bytes each time.
  EXPECT_EQ(written.readAll(), ExportAll({600}));
  written.close();

  auto isik = NewBOOf<TBOIsik>(*s.dm);
  // The name too long for a short string sits in the person, two references away from the annex.
  // AddBO only gathers the objects and has to succeed; the error comes when the records are
  // written, with the earlier file already in place.
  isik->Eesnimi.Set(QString(300, u'a'));
  auto leping = NewBOOf<TBOTooleping>(*s.dm);
  leping->Isik.Set(isik);
  auto lisa2 = NewBOOf<TBOToolepinguLisa>(*s.dm);
  lisa2->Tooleping.Set(leping);
  auto failing = std::make_shared<LisaExporter>();
  failing->AddBO(lisa2);
  EXPECT_THROW_MSG(failing->ExportToFile(file), EOPFError, "string pikem kui 255 marki");
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), ExportAll({600}));
}

// -- XML form ------------------------------------------------------------------------------

class IsikXML : public TBaseExporterXML<TBOIsik> {
 public:
  using TBaseExporterXML::TBaseExporterXML;

 protected:
  void WriteBO(QIODevice& s, const IBOIsik& bo) override {
    WriteTextElement(s, QStringLiteral("Nimi"), bo->Eesnimi() + u' ' + bo->Perenimi());
  }
  std::shared_ptr<IExporter> CreateExporterFor(const TGUID&) override { return nullptr; }
};

class LepingXML : public TBaseExporterXML<TBOTooleping> {
 public:
  LepingXML() : TBaseExporterXML(nullptr) {}

 protected:
  void WriteBO(QIODevice& s, const IBOTooleping& bo) override {
    // AddBO answers the person's number for the element and at the same time puts the person among
    // the registers. The binary exporters gather references when an object is added; here it
    // happens during writing, so the registers are complete only after the contracts are written.
    WriteIntElement(s, QStringLiteral("Isik"), GetExporter<TBOIsik>()->AddBO(bo->Isik()));
    WriteDateElement(s, QStringLiteral("Alates"), bo->Alates());
    WriteDateElement(s, QStringLiteral("Kuni"), bo->Kuni());
  }
  std::shared_ptr<IExporter> CreateExporterFor(const TGUID& guid) override {
    return BOClassIDOfGUID(guid) == cid::IBOIsik ? std::make_shared<IsikXML>(this) : nullptr;
  }
};

QString Written(const std::function<void(QIODevice&)>& write) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadWrite);
  write(buffer);
  return QString::fromUtf8(bytes);
}

TEST(BOStreamXML, ElementsAndSections) {
  using W = TXMLSectionWriter;
  // An empty text, the integer 0 and a missing date write no element at all, whereas a float 0 is
  // written as 0.00.
  const std::pair<std::function<void(QIODevice&)>, const char*> cases[] = {
      {[](QIODevice& s) { W::WriteTextElement(s, QStringLiteral("T"), QString()); }, ""},
      {[](QIODevice& s) { W::WriteTextElement(s, QStringLiteral("T"), QStringLiteral("\"A & B\" <'x'>")); },
       "<T>&quot;A &amp; B&quot; &lt;&apos;x&apos;&gt;</T>"},
      // Characters XML 1.0 does not allow are left out; tab, line breaks and pairs stay.
      {[](QIODevice& s) {
         // Left out are 0x01, 0x1F, 0xFFFE, the lone high surrogate 0xD800 before "b" and the lone
         // low one 0xDC00. The pair 0xD83D 0xDE00 is one character and gives the four bytes F0 9F
         // 98 80. The closing 0 ends the text for fromUtf16.
         const char16_t text[] = {u'a', 0x01,   u'\t',  0x1F,   u'\n', 0xFFFE, 0xD800,
                                  u'b', 0xD83D, 0xDE00, 0xDC00, u'\r', 0};
         W::WriteTextElement(s, QStringLiteral("T"), QString::fromUtf16(text));
       },
       "<T>a\t\nb\xF0\x9F\x98\x80\r</T>"},
      {[](QIODevice& s) { W::WriteIntElement(s, QStringLiteral("N"), 0); }, ""},
      {[](QIODevice& s) { W::WriteIntElement(s, QStringLiteral("N"), -5); }, "<N>-5</N>"},
      {[](QIODevice& s) { W::WriteFloatElement(s, QStringLiteral("F"), 0); }, "<F>0.00</F>"},
      {[](QIODevice& s) { W::WriteFloatElement(s, QStringLiteral("F"), 1234.5); }, "<F>1234.50</F>"},
      {[](QIODevice& s) { W::WriteDateElement(s, QStringLiteral("D"), vix::NoDate); }, ""},
      {[](QIODevice& s) { W::WriteDateElement(s, QStringLiteral("D"), Day(2024, 3, 5)); }, "<D>2024-03-05</D>"},
      {[](QIODevice& s) {
         W::WriteOpenTag(s, QStringLiteral("a"));
         W::WriteCloseTag(s, QStringLiteral("a"));
       },
       "<a></a>"},
  };
  for (const auto& [write, expected] : cases) EXPECT_EQ(Written(write), QString::fromUtf8(expected));

  Session s;
  auto root = std::make_shared<LepingXML>();
  root->AddBO(GetBOOf<TBOTooleping>(*s.dm, 500));
  // ExportToStream has to come first, since person 400 is added only while contract 500 is
  // written. The contract has no end date, so no Kuni element appears.
  EXPECT_EQ(Written([&](QIODevice& out) {
              root->ExportToStream(out);
              root->WriteRegisters(out);
            }),
            QStringLiteral("<register klass=\"2\"><BO ID=\"500\"><Isik>400</Isik><Alates>2024-01-01</Alates></BO>"
                           "</register><registrid><register klass=\"1\"><BO ID=\"400\"><Nimi>Mari Maasikas</Nimi>"
                           "</BO></register></registrid>"));
}

}  // namespace
}  // namespace qor::test
