/*
 * Seeds people, contracts and shifts into one database kept for the whole process, answers the
 * wizards' windows from a script and counts the rows a wizard leaves behind. SeedPeople and
 * SetCalendar write plain SQL with identities counted from the caller's base, while SaveCodeFilter
 * builds its filter from the session's own objects, and SeedPeople ends with it. A test then joins
 * session, scripted UI and rights in EnvOf and hands the result to a wizard. Since the rows
 * outlive the test, two tests must not share a base, and bases must lie more than 93 apart, the
 * highest offset used here.
 */
#include "views/wizards/wizardfixture.h"

#include <QDate>
#include <QRegularExpression>

#include "model/bofilter.h"
#include "model/filtertlepnode.h"
#include "model/ids.h"
#include "model/tootajatefilter.h"
#include "opf/persistentbo.h"
#include "support/shorthand.h"

namespace qor::test {

namespace {

// Days: 1 Jan 2024 = 45292, March d = 45351 + d.
const char* kSeed = R"sql(
INSERT INTO TAB_GrSnapshotName (UID, Name) VALUES (3, 'Import');
INSERT INTO TAB_GrSnapshotName (UID, Name) VALUES (10, 'Eelarve');
INSERT INTO TAB_GrSnapshotName (UID, Name) VALUES (11, 'Varu');
INSERT INTO TAB_FilterCategory (UID, Name) VALUES (710, 'Testid');
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, BkColor) VALUES (300, 'Päev', 'P', 0, 'F', 'T', 'F', 255);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, BkColor) VALUES (303, 'Puhkus', 'PH', 1, 'F', 'F', 'T', 536870911);
)sql";

}  // namespace

vix::test::TestDatabase& WizardDb() {
  // Built at the first call and then shared by every WizardSession, so the seed script runs once
  // and rows added by one test are still there for the next.
  static vix::test::TestDatabase db({QString::fromUtf8(kSeed)});
  return db;
}

int SaveCodeFilter(DmSession& s, const QString& code) {
  auto filter = vix::opf::NewBOOf<TBOFilter>(*s.dm);
  filter->Name.Set(code);
  filter->BOClassID.Set(cid::IBOToolepinguLisa);
  // Category 710 comes from the seed script, so the filter can only be saved over this database.
  filter->Category.Set(vix::opf::GetBOOf<TBOFilterCategory>(*s.dm, 710));
  auto query = std::dynamic_pointer_cast<TTootajateFilterCore>(
      s.dm->CreateFilterFor(vix::opf::BOClassGUID(cid::IBOToolepinguLisa)));
  // The code is compared for equality, so a filter for W100000 does not take in people of W100800.
  query->GetTootajaRoot()->AddTerm(fmoIsik, fopKood, vix::opf::TVariant(code), vix::opf::ftoEq);
  filter->SetFilterExpression(query->GetRoot());
  filter->Save();
  return filter->GetID();
}

TWizardPeople SeedPeople(WizardSession& s, int base) {
  auto& db = WizardDb();
  const QString code = QStringLiteral("W%1").arg(base);
  const auto run = [&](const char* sql) {
    QString text = QString::fromUtf8(sql);
    // The code is put between quotes without escaping, which holds because it is always "W" and
    // the digits of the base.
    text.replace(QStringLiteral(":code"), QLatin1Char('\'') + code + QLatin1Char('\''));
    // Identities written out: the engine cannot type a parameter in a sum.
    static const QRegularExpression sum(QStringLiteral(":B \\+ (\\d+)"));
    // Every replacement shifts the text behind it, so the search starts again from the front until
    // no sum is left. With base 100000, ":B + 20" becomes 100020.
    for (auto m = sum.match(text); m.hasMatch(); m = sum.match(text))
      text.replace(m.capturedStart(), m.capturedLength(), QString::number(base + m.captured(1).toInt()));
    db.execute(text);
  };
  run("INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, ExtID) VALUES (:B + 10, 'Ülle', 'Ämblik', :code)");
  run("INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (:B + 20, :B + 10, 45292)");
  // 45366 is 45351 + 15, the 15th, and the next annex starts at 45367, so the two meet without a
  // gap or a shared day. The second has no Kuni and stays valid in later months.
  run("INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, Kuni) VALUES (:B + 30, :B + 20, 45292, 45366)");
  run("INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (:B + 31, :B + 20, 45367)");
  run("INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, ExtID) VALUES (:B + 11, 'Aadu', 'Õun', :code)");
  run("INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (:B + 21, :B + 11, 45292)");
  run("INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (:B + 32, :B + 21, 45292)");
  run("INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (:B + 20, 45356, 480, 480, 300)");
  run("INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (:B + 20, 45371, 480, 480, 300)");
  run("INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (:B + 21, 45361, 480, 480, 300)");
  // The values follow the field order of TWizardPeople, so a field moved there must be moved here
  // too.
  return {base + 20, base + 21, base + 30, base + 31, base + 32, SaveCodeFilter(s, code)};
}

void SetCalendar(int base, int lisa, bool suspended) {
  auto& db = WizardDb();
  db.execute(QStringLiteral("INSERT INTO TAB_Kalender (UID, Name) VALUES (%1, 'K%1')").arg(base + 90));
  db.execute(QStringLiteral("INSERT INTO TAB_Pyhad (UID, Name, Kalender, Liik, CalcAlgo, Kuu, Paev, AlgAasta, "
                            "LopAasta, Lyhendus, Param) VALUES (%1, 'Pyha', %2, 1, 'calFixDate', 3, 12, 2000, 0, 0, 0)")
                 .arg(base + 93)
                 .arg(base + 90));
  // Both methods are inserted whatever `suspended` says: Tyyp 1 gets base + 91 and Tyyp 0 gets
  // base + 92. The update below then picks one of them for the annex.
  for (int tyyp : {1, 0})
    db.execute(QStringLiteral("INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) "
                              "VALUES (%1, 'M%1', %2, %3, 'T', 'F', 28)")
                   .arg(base + 92 - tyyp)
                   .arg(base + 90)
                   .arg(tyyp));
  db.execute(QStringLiteral("UPDATE TAB_ToolepLisa SET NHMeetod = %1 WHERE UID = %2")
                 .arg(base + (suspended ? 92 : 91))
                 .arg(lisa));
}

int LiveItems(int leping, int year, int month) {
  const int first = vix::test::Day(year, month, 1);
  // The last day is taken from the calendar, so February 2024 ends on the 29th. BETWEEN counts
  // both ends: March 2024 is 45352 to 45382.
  const int last = vix::test::Day(year, month, QDate(year, month, 1).daysInMonth());
  return WizardDb().queryInt(
      QStringLiteral("SELECT COUNT(*) FROM TAB_Graafik WHERE Tooleping = :L AND Kuupaev BETWEEN :F AND :T"),
      {{u"L", leping}, {u"F", first}, {u"T", last}});
}

// A missing plan row and a plan row without items both count 0 here; PlanRow tells them apart.
int PlanItems(int leping, int plan, int year, int month) {
  return WizardDb().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_GrSSGraafik g JOIN TAB_GrSnapshot s ON "
                                            "s.UID = g.GrSShot WHERE s.Tooleping = :L AND s.Name = :P AND "
                                            "s.Aasta = :Y AND s.Kuu = :M"),
                             {{u"L", leping}, {u"P", plan}, {u"Y", year}, {u"M", month}});
}

int PlanRow(int leping, int plan, int year, int month) {
  return WizardDb().queryInt(QStringLiteral("SELECT Olek FROM TAB_GrSnapshot WHERE Tooleping = :L AND Name = :P AND "
                                            "Aasta = :Y AND Kuu = :M"),
                             {{u"L", leping}, {u"P", plan}, {u"Y", year}, {u"M", month}});
}

vix::opf::IBaseBO ScriptedWizardUI::PickFromList(const vix::opf::IAnyBOList& list) {
  QStringList names;
  if (list) list->AddCaptionsTo(names);
  // The window is recorded before it is answered, so a test can check what was offered even when
  // no answer is scripted and the choice counts as cancelled.
  opened << QStringLiteral("PickFromList ") + names.join(u',');
  return pickFromList ? pickFromList(list) : nullptr;
}

vix::opf::IBaseBO ScriptedWizardUI::PickFilter(const QString& searchText, int classId) {
  opened << QStringLiteral("PickFilter %1 %2").arg(searchText).arg(classId);
  return pickFilter ? pickFilter(searchText, classId) : nullptr;
}

bool ScriptedWizardUI::RunWithProgress(const vix::opf::TProgressWork& work) {
  vix::opf::TRunProgress progress;
  progress.CancelAfterPolls(cancelAfterPolls);
  // Reset before the work starts, so a cancel reaches one run only and a later run of the same UI
  // goes through unless the test sets it again.
  cancelAfterPolls = -1;
  const bool ok = progress.Execute(work);
  runs.push_back(progress.Lines());
  // A failed run ends with the text of the error as its last line, after "VIGA!", and that last
  // line is what the questions get.
  if (progress.Failed()) questions.Error(progress.Lines().back());
  return ok;
}

// Bits 0 to 6, seven flags; a role flag added above them would need a wider mask.
std::uint32_t AllFlags() { return 0x7F; }

TUserRights RightsOf(std::uint32_t flags, int days) { return TUserRights(false, flags, days, {}); }

TWizardEnv EnvOf(WizardSession& s, ScriptedWizardUI& ui, const TUserRights& rights, vix::TIntDate lock) {
  // Today is fixed so that limits counted in days back do not move: 20 days back is 21 March 2024
  // on every run.
  return TWizardEnv{*s.dm, ui, rights, [] { return QDate(2024, 4, 10); }, [lock] { return lock; }};
}

QStringList RowTexts(const TWizardModel& wizard) {
  QStringList texts;
  // Hidden rows are listed too and keep their places, so an index into this list is also the index
  // SetChecked takes.
  for (const TWizardRow& row : wizard.Rows())
    texts << row.Eesnimi + u' ' + row.Perenimi + (row.Hidden ? QStringLiteral(" (peidus)") : QString());
  return texts;
}

}  // namespace qor::test
