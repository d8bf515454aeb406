/*
 * Starts a Firebird server, builds the program's database on it and gives tests two ways in: plain
 * attachments that run SQL, and program logins with a data manager. A test checks `why` first,
 * since without a started server there is no database to reach. The SQL helpers open an attachment
 * and a transaction for each call, so they share no state but the committed rows. The builders of
 * roles, users and filters save through the data manager of the session passed in, and a role has
 * to exist before the user that gets it.
 */
#include "serverfixture.h"

#include <QRandomGenerator>
#include <algorithm>

#include "fb/statement.h"
#include "fb/transaction.h"
#include "model/bofilter.h"
#include "model/ids.h"
#include "model/sysbo.h"
#include "opf/persistentbo.h"

namespace qor::test {

// A refused login does not throw here: Connect returns false and fills `error`, and `dm` stays
// null, so callers test `dm` before using it.
Login::Login(const QString& database, const QString& user, const QString& password, const QString& role) {
  conn = std::make_shared<TVIXFBUIBDB>(database);
  if (conn->Connect(user, password, error, role)) dm = conn->DataManager();
}

Login::~Login() {
  // Destructors are noexcept by default, so a vix::Exception leaving this one would end the whole
  // test run.
  try {
    conn->Disconnect();
  } catch (const vix::Exception&) {
  }
}

ProgramServer::ProgramServer(const QString& fileName) {
  why = server.start();
  if (!why.isEmpty()) return;
  // The password contains a single quote, so code that puts it into SQL text has to double it. The
  // number differs from run to run.
  adminPassword = QStringLiteral("adm'%1").arg(QRandomGenerator::system()->generate());
  database = vix::test::CreateProgramDatabase(server, fileName, adminPassword);
}

vix::fb::ConnectParams ProgramServer::As(const QString& user, const QString& password, const QString& role) const {
  return {.database = database, .user = user, .password = password, .role = role};
}

vix::fb::ConnectParams ProgramServer::Sysdba() const { return As(QStringLiteral("SYSDBA"), server.password()); }

void ProgramServer::Run(std::span<const char* const> statements) const {
  for (const char* sql : statements) Run(QString::fromUtf8(sql));
}

// The array overload calls this once per statement, so when a later statement throws, the earlier
// ones stay committed.
void ProgramServer::Run(const QString& statement) const {
  auto att = vix::fb::Attachment::attach(Sysdba());
  vix::fb::Transaction tr(*att);
  vix::fb::executeImmediate(tr, statement);
  tr.commit();
}

// A stored -1 looks the same as no row, so use this for counts and identities that cannot be
// negative.
int ProgramServer::Int(const QString& sql) const {
  auto att = vix::fb::Attachment::attach(Sysdba());
  vix::fb::Transaction tr(*att);
  vix::fb::Statement st(tr, sql);
  return st.fetch() ? st.asInt(0) : -1;
}

std::vector<QStringList> ProgramServer::RunAs(const QString& user, const QString& password, const QString& role,
                                              const QString& sql, const QString& null) const {
  auto att = vix::fb::Attachment::attach(As(user, password, role));
  vix::fb::Transaction tr(*att);
  vix::fb::Statement st(tr, sql);
  // A statement that is not a query returns an empty vector, the same answer as a query without
  // rows.
  if (!st.isSelect()) {
    st.execute();
    tr.commit();
    return {};
  }
  std::vector<QStringList> rows;
  while (st.fetch()) {
    QStringList& columns = rows.emplace_back();
    for (int c = 0; c < st.columnCount(); ++c) columns << (st.isNull(c) ? null : st.asText(c));
  }
  return rows;
}

QString ProgramServer::Text(const QString& sql) const {
  auto att = vix::fb::Attachment::attach(Sysdba());
  vix::fb::Transaction tr(*att);
  vix::fb::Statement st(tr, sql);
  if (!st.fetch()) return QStringLiteral("<none>");
  return st.isNull(0) ? QStringLiteral("<NULL>") : st.asText(0);
}

// The name as the server keeps it: one in other case is first tried quoted, and refused, and
// after 16 refused logins from one address the server makes each further login wait 8 s.
std::unique_ptr<Login> ProgramServer::Admin(const QString& role) const {
  return std::make_unique<Login>(database, QStringLiteral("ZOVARERO"), adminPassword, role);
}

// Rows that others name go in first: annex 1001 names contract 901 and subunit 11, and contract
// 901 names person 801. Every insert commits separately, so this order has to stay.
void SeedTwoSubunits(const ProgramServer& db) {
  constexpr const char* seed[] = {
      "INSERT INTO TAB_Allyksus (UID, Name) VALUES (11, 'A')",
      "INSERT INTO TAB_Allyksus (UID, Name) VALUES (12, 'B')",
      "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood, ExtID) VALUES (801, 'Anna', 'Aru', '48001010000', "
      "'TK-801')",
      "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood, ExtID) VALUES (802, 'Berit', 'Bee', '49002020000', "
      "'TK-802')",
      "INSERT INTO TAB_Tooleping (UID, Isik, Alates, ExtID, Uksekood) VALUES (901, 801, 40000, 'L-901', 'UK-901')",
      "INSERT INTO TAB_Tooleping (UID, Isik, Alates, ExtID, Uksekood) VALUES (902, 802, 40000, 'L-902', 'UK-902')",
      "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Allyksus, Alates, Koormus) VALUES (1001, 901, 11, 40000, 1)",
      "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Allyksus, Alates, Koormus) VALUES (1002, 902, 12, 40000, 1)",
      "INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik) VALUES (200, 'Töö', 'T', 0)",
  };
  db.Run(seed);
}

std::shared_ptr<TBOSysUserRole> NewRole(TDataMngrFireBirdUIB& dm, const QString& name, int flags, int daysBack,
                                        const std::optional<TToolepinguAndmevaljad>& fields) {
  auto role = vix::opf::NewBOOf<TBOSysUserRole>(dm);
  role->Name.Set(name);
  role->opf_URFlags.Set(flags);
  role->GrEditDays.Set(daysBack);
  // Without `fields` the setter is not called, and the role keeps the field set a new role starts
  // with.
  if (fields) role->SetTootajaValjad(*fields);
  role->Save();
  return role;
}

std::shared_ptr<TBOSysUserRole> NewCodeHidingRole(TDataMngrFireBirdUIB& dm, const QString& name, int flags,
                                                  int daysBack) {
  // (1U << 21) - 1 is 2097151, the lowest 21 bits all set; the loop then takes the four code
  // fields out of that full set.
  TToolepinguAndmevaljad fields((1U << 21) - 1);
  for (auto field : {coltIsikukood, coltIsikExtID, coltLepKood, coltUksekood}) fields.erase(field);
  return NewRole(dm, name, flags, daysBack, fields);
}

std::shared_ptr<TBOSysUser> NewProgramUser(TDataMngrFireBirdUIB& dm, const QString& name, const QString& password,
                                           const std::shared_ptr<TBOSysUserRole>& role, const QByteArray& visibility) {
  auto user = vix::opf::NewBOOf<TBOSysUser>(dm);
  user->UserName.Set(name);
  user->Password.Set(password);
  user->Role.Set(role);
  if (!visibility.isEmpty()) user->opf_Filter.Set(visibility);
  user->Save();
  return user;
}

int NewAnnexFilter(TDataMngrFireBirdUIB& dm, const QString& name, int category) {
  auto filter = vix::opf::NewBOOf<TBOFilter>(dm);
  filter->Name.Set(name);
  filter->BOClassID.Set(cid::IBOToolepinguLisa);
  filter->Category.Set(vix::opf::GetBOOf<TBOFilterCategory>(dm, category));
  // The root of a newly created filter carries no added condition, so it admits every annex. Its
  // class has to match the BOClassID set above.
  filter->SetFilterExpression(dm.CreateFilterFor(vix::opf::BOClassGUID(cid::IBOToolepinguLisa))->GetRoot());
  filter->Save();
  // The identity is read after Save, because a new object has none before it is stored.
  return filter->GetID();
}

std::vector<int> IdsOf(const vix::opf::IAnyBOList& list) {
  std::vector<int> ids;
  // The cast is unchecked, so the list may hold only TBasePersistentBO objects. Sorting lets tests
  // compare with a fixed list whatever order the objects arrive in.
  for (const vix::opf::IBaseBO& bo : list->Items())
    ids.push_back(std::static_pointer_cast<vix::opf::TBasePersistentBO>(bo)->GetID());
  std::sort(ids.begin(), ids.end());
  return ids;
}

}  // namespace qor::test
