/*
 * Builds the Firebird side of the tests: a table script for a throw-away database, the mapping of
 * four test classes onto those tables, and a fixture that joins them. The fixture's constructor
 * has the database made first, then connects to it, and only then asks the connection for its data
 * manager. The database is one function-local static, so committed rows stay for later tests,
 * while the connection and the data manager are new for each fixture.
 */
#include "fbfixture.h"

#include "opf/basefilter.h"
#include "opf/errors.h"

namespace vix::opf::test {

namespace {
// TAB_TNamed and TAB_TOwner come before TAB_TItem because its foreign keys refer to them. The
// terminator changes to ^ around the trigger, whose body contains semicolons.
const char* kTables = R"sql(
CREATE TABLE TAB_TNamed (UID INTEGER NOT NULL PRIMARY KEY, Name VARCHAR(20) NOT NULL UNIQUE);
CREATE TABLE TAB_TNamedEx (UID INTEGER NOT NULL PRIMARY KEY, Name VARCHAR(30), Kood VARCHAR(10));
CREATE TABLE TAB_TOwner (UID INTEGER NOT NULL PRIMARY KEY, Name VARCHAR(40));
CREATE TABLE TAB_TItem (
  UID INTEGER NOT NULL PRIMARY KEY, Arv INTEGER, Suur BIGINT, Murd DOUBLE PRECISION, Summa NUMERIC(18,4),
  Tekst VARCHAR(40), Kuupaev INTEGER, Aeg TIMESTAMP, Lipp CHAR(1), Liik VARCHAR(31),
  Viide INTEGER REFERENCES TAB_TNamed(UID),
  Omanik INTEGER REFERENCES TAB_TOwner(UID) ON DELETE CASCADE, Andmed BLOB SUB_TYPE 0);
EXECUTE PROCEDURE SYS_MakeUidTriggers;
SET TERM ^ ;
CREATE TRIGGER TAB_TItem_Check FOR TAB_TItem BEFORE INSERT OR UPDATE POSITION 5 AS
BEGIN
  IF (NEW.Arv = 666) THEN EXCEPTION EXP_INVALID '@Arv@666@';
END^
SET TERM ; ^
)sql";
}  // namespace

void TTestFBManager::RegisterClasses(IOPFBOManagerService& service) {
  service.RegisterBOClass(BOClassGUID(9), CreateInfo(TTestNamed::StaticClass(), QStringLiteral("Nimeline"),
                                                     QStringLiteral("Name=Name"), QStringLiteral("TAB_TNamed")));
  service.RegisterBOClass(BOClassGUID(10),
                          CreateInfo(TTestNamedEx::StaticClass(), QStringLiteral("Koodiga"),
                                     QStringLiteral("Name=Name,Kood=Kood"), QStringLiteral("TAB_TNamedEx")));
  // The left side of each pair is a column of the table. Andmed=Blob is the one pair whose two
  // sides differ.
  service.RegisterBOClass(
      BOClassGUID(11),
      CreateInfo(TTestItem::StaticClass(), QStringLiteral("Rida"),
                 QStringLiteral("Arv=Arv,Suur=Suur,Murd=Murd,Summa=Summa,Tekst=Tekst,Kuupaev=Kuupaev,Aeg=Aeg,"
                                "Lipp=Lipp,Liik=Liik,Viide=Viide,Omanik=Omanik,Andmed=Blob"),
                 QStringLiteral("TAB_TItem")));
  service.RegisterBOClass(BOClassGUID(12), CreateInfo(TTestOwner::StaticClass(), QStringLiteral("Omanik"),
                                                      QStringLiteral("Name=Name"), QStringLiteral("TAB_TOwner")));
}

void TTestFBDataManager::InitManagers() {
  Manager = std::make_shared<TTestFBManager>(*this);
  AddManager(Manager);
  FilterFactories().RegisterFilterClass<TTestNamed>();
  FilterFactories().RegisterFilterClass<TTestNamedEx>();
  FilterFactories().RegisterFilterClass<TTestItem>();
  FilterFactories().RegisterFilterClass<TTestOwner>();
}

std::shared_ptr<IOPF> TTestConnection::GetDataManager() {
  // Built on the first request and then kept. shared_from_this() needs the connection to be owned
  // by a shared_ptr already, as make_shared in FBFixture sees to.
  if (!dataManager_) dataManager_ = MakeDataManager<TTestFBDataManager>(shared_from_this());
  return dataManager_;
}

vix::test::TestDatabase& FBFixture::Database() {
  static vix::test::TestDatabase db({QString::fromUtf8(kTables)});
  return db;
}

FBFixture::FBFixture() {
  Database();
  Connection = std::make_shared<TTestConnection>(Database().params().database);
  QString error;
  // A refused connection leaves the constructor by exception, so no test body runs with an empty
  // DM.
  if (!Connection->Connect(QStringLiteral("SYSDBA"), QString(), error, QString()))
    throw EOPFError(QStringLiteral("cannot connect: ") + error);
  DM = std::static_pointer_cast<TTestFBDataManager>(Connection->GetDataManager());
}

FBFixture::~FBFixture() { Connection->Disconnect(); }

}  // namespace vix::opf::test
