// Registering report definitions from archives into the catalogue of a real database.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "fixture.h"
#include "model/boreport.h"
#include "opf/progress.h"
#include "rep/texts.h"
#include "support/expect_throw.h"

namespace qor::test {
namespace {

using namespace vix::opf;
using vix::lib::TArchiveFormat;
using vix::rep::TPostScriptRun;

int Count(const QString& sql) { return Db().queryInt(sql); }

// The links of a report as "item:flags" in item name order.
QString Links(int report) {
  return Db().queryText(QStringLiteral("SELECT COALESCE(LIST(x, ' '), '') FROM (SELECT s.Name || ':' || i.Flags AS x "
                                       "FROM SYS_REP_ITEMS i JOIN SYS_REP_Shared s ON s.UID = i.Item "
                                       "WHERE i.Report = %1 ORDER BY s.Name)")
                            .arg(report));
}

QList<int> Ids(const IAnyBOList& list) {
  QList<int> ids;
  if (list)
    for (int i = 0; i < list->GetCount(); ++i)
      ids << std::dynamic_pointer_cast<TBasePersistentBO>(list->GetItem(i))->GetID();
  return ids;
}

// Answers "cancelled" at its n-th IsCancelled (only that once, as a window's button).
class CancelOnce : public TLogProgress {
 public:
  explicit CancelOnce(int n) : n_(n) {}
  bool IsCancelled() override {
    if (++calls_ == n_) Cancel();
    return TLogProgress::IsCancelled();
  }

 private:
  int n_, calls_ = 0;
};

const QByteArray kTestIni =
    "[report]\r\nid=21\r\nname=Test\r\ncategory=Registrid\r\nengine=rePDF\r\n"
    "[uses]\r\nvix_comn.css=0\r\nx.pas=1\r\n";

TEST(Registration, ArchiveRegistersReportsItemsCategoryAndScript) {
  const QByteArray archive = SevenZip({{"r.ini", kTestIni},
                                       {"vix_comn.css", "body{}"},
                                       {"x.pas", "unit x;"},
                                       {"POSTRRS.SQL", "INSERT INTO TEST_Scratch (X) VALUES (21);\n"}});
  {
    Session s;
    Manager m(s);
    TLogProgress progress;
    const IAnyBOList fresh =
        m->RegisterReportsFromArchive(TArchiveFormat::SevenZip, archive, "a.7z", &progress, TPostScriptRun::Unasked);
    EXPECT_EQ(Ids(fresh), QList<int>{21});
    EXPECT_EQ(progress.StepCount(), 9);
    EXPECT_EQ(progress.Steps(), 9);
    EXPECT_EQ(
        progress.Lines(),
        (QStringList{"r.ini", "vix_comn.css", "x.pas", "POSTRRS.SQL", "r.ini", "vix_comn.css", "x.pas", "POSTRRS.SQL",
                     "Aruannete registreerimise järgse skripti käivitamine...", "Registreeritud 1 uut aruannet"}));
  }
  EXPECT_EQ(Db().queryText("SELECT Name FROM SYS_REP_Aruanne WHERE UID = 21"), "Test");
  EXPECT_EQ(Db().queryText("SELECT k.Name FROM SYS_REP_Aruanne a JOIN SYS_REP_Kategooria k ON k.UID = a.Kateg "
                           "WHERE a.UID = 21"),
            "Registrid");
  EXPECT_EQ(Links(21), "vix_comn.css:0 x.pas:1");
  EXPECT_EQ(QueryBytes("SELECT Data FROM SYS_REP_Shared WHERE Name = 'x.pas'"), "unit x;");
  EXPECT_EQ(ScratchRows(), "21");
  {
    Session s;
    auto report = GetBOOf<TBONOXReport>(*s.dm, 21);
    EXPECT_EQ(report->Engine(), vix::rep::rePDF);
    EXPECT_EQ(report->SetupData(), kTestIni);
    EXPECT_EQ(report->Category()->Name(), "Registrid");
  }

  // The same archive again: found by identity and by names; nothing new.
  const int reports = Count("SELECT COUNT(*) FROM SYS_REP_Aruanne");
  const int items = Count("SELECT COUNT(*) FROM SYS_REP_Shared");
  const int categories = Count("SELECT COUNT(*) FROM SYS_REP_Kategooria");
  Session s;
  const IAnyBOList fresh =
      Manager(s)->RegisterReportsFromArchive(TArchiveFormat::Any, archive, "a.7z", nullptr, TPostScriptRun::Unasked);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->GetCount(), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SYS_REP_Aruanne"), reports);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SYS_REP_Shared"), items);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SYS_REP_Kategooria"), categories);
  EXPECT_EQ(Links(21), "vix_comn.css:0 x.pas:1");
}

TEST(Registration, ReportsWithoutIdDrawIdentitiesAboveTheBuiltInOnes) {
  const auto q = [](const char* ver) {
    return QByteArray("[report]\nid=0\nname=Q\nver=") + ver + "\n[uses]\nq.js=1\n";
  };
  {
    Session s;
    Manager(s)->RegisterReportsFromArchive(TArchiveFormat::SevenZip,
                                           SevenZip({{"kolmas.ini", "[report]\nid=1003\nname=Kolmas\n"}}), "b.7z",
                                           nullptr, TPostScriptRun::Unasked);
  }
  // A package whose definition is its second member; the package's own members are items.
  const auto package = [&](const char* ver) {
    return SevenZip({{"q.vixrd", Zip({{"q.js", "sort()"}, {"Q.INI", q(ver)}, {"other.ini", "[report]\nname=O"}})}});
  };
  int drawn = 0;
  {
    Session s;
    const IAnyBOList fresh = Manager(s)->RegisterReportsFromArchive(TArchiveFormat::SevenZip, package("1"), "c.7z",
                                                                    nullptr, TPostScriptRun::Unasked);
    ASSERT_EQ(Ids(fresh).size(), 1);
    drawn = Ids(fresh)[0];
  }
  EXPECT_GT(drawn, 1003);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SYS_REP_Aruanne WHERE Name = 'O'"), 0);  // only the first definition
  EXPECT_EQ(Links(drawn), "q.js:1");

  // Registering again updates the report; with two reports of the name, the lower one.
  {
    Session s;
    EXPECT_EQ(Manager(s)
                  ->RegisterReportsFromArchive(TArchiveFormat::SevenZip, package("2"), "c.7z", nullptr,
                                               TPostScriptRun::Unasked)
                  ->GetCount(),
              0);
  }
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SYS_REP_Aruanne WHERE Name = 'Q'"), 1);
  EXPECT_EQ(QueryBytes(QStringLiteral("SELECT Setup FROM SYS_REP_Aruanne WHERE UID = %1").arg(drawn)), q("2"));
  Db().execute("INSERT INTO SYS_REP_Aruanne (UID, Name) VALUES (500, 'Q')");
  {
    Session s;
    Manager(s)->RegisterReportsFromArchive(TArchiveFormat::SevenZip, package("3"), "c.7z", nullptr,
                                           TPostScriptRun::Unasked);
  }
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SYS_REP_Aruanne WHERE Name = 'Q'"), 2);
  EXPECT_EQ(QueryBytes("SELECT Setup FROM SYS_REP_Aruanne WHERE UID = 500"), q("3"));
  EXPECT_EQ(QueryBytes(QStringLiteral("SELECT Setup FROM SYS_REP_Aruanne WHERE UID = %1").arg(drawn)), q("2"));

  // A drawn identity never takes one that was inserted under its own number ...
  Session s;
  auto report = NewBOOf<TBONOXReport>(*s.dm);
  report->SetSetupData("[report]\nname=Uus");
  report->Save();
  EXPECT_GT(report->GetID(), drawn);
  // ... and a generator set back by hand makes the save fail, never overwrite.
  Db().execute(QStringLiteral("ALTER SEQUENCE GEN_SYS_REP_Aruanne RESTART WITH %1").arg(report->GetID() - 1));
  auto another = NewBOOf<TBONOXReport>(*s.dm);
  another->SetSetupData("[report]\nname=Kattuv");
  EXPECT_THROW_MSG(another->Save(), vix::Exception, vix::test::Contains("PRIMARY or UNIQUE KEY"));
  EXPECT_EQ(another->GetID(), 0);
  EXPECT_EQ(Db().queryText(QStringLiteral("SELECT Name FROM SYS_REP_Aruanne WHERE UID = %1").arg(report->GetID())),
            "Uus");
  Db().execute("ALTER SEQUENCE GEN_SYS_REP_Aruanne RESTART WITH 100000");
}

TEST(Registration, AnItemLeftOutOfUsesLosesItsLinkOnly) {
  const auto archive = [](const char* uses) {
    return SevenZip(
        {{"l.ini", QByteArray("[report]\nid=31\nname=Lingid\n[uses]\n") + uses}, {"la.css", "a"}, {"lb.css", "b"}});
  };
  Session s;
  Manager m(s);
  m->RegisterReportsFromArchive(TArchiveFormat::SevenZip, archive("la.css=0\nlb.css=0\nlmissing.pas=\n"), "l.7z",
                                nullptr, TPostScriptRun::Unasked);
  EXPECT_EQ(Links(31), "la.css:0 lb.css:0 lmissing.pas:1");  // missing from the archive: linked, empty
  EXPECT_EQ(Db().queryText("SELECT Data FROM SYS_REP_Shared WHERE Name = 'lmissing.pas'"), "<NULL>");
  m->RegisterReportsFromArchive(TArchiveFormat::SevenZip, archive("la.css=2\n"), "l.7z", nullptr,
                                TPostScriptRun::Unasked);
  EXPECT_EQ(Links(31), "la.css:2");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SYS_REP_Shared WHERE Name IN ('lb.css', 'lmissing.pas')"), 2);
}

TEST(Registration, CancelAsksAndYesStopsEverything) {
  const QByteArray archive = SevenZip({{"k.css", "k"},
                                       {"k.ini", "[report]\nid=41\nname=Katkestus"},
                                       {"postrrs.sql", "INSERT INTO TEST_Scratch (X) VALUES (41);"}});
  {
    Session s;
    Answers yes{true};
    CancelOnce progress(1);  // at the first member
    EXPECT_EQ(Manager(s, &yes)->RegisterReportsFromArchive(TArchiveFormat::SevenZip, archive, "k.7z", &progress,
                                                           TPostScriptRun::Unasked),
              nullptr);
    EXPECT_EQ(yes.asked, QStringList{"Kas soovid aruannete registreerimise katkestada?"});
    EXPECT_TRUE(progress.IsCancelled());
  }
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SYS_REP_Aruanne WHERE UID = 41"), 0);
  EXPECT_FALSE(ScratchRows().contains("41"));
  {
    Session s;
    Answers no{false};
    CancelOnce progress(4);  // at the first member of the second pass
    const IAnyBOList fresh = Manager(s, &no)->RegisterReportsFromArchive(TArchiveFormat::SevenZip, archive, "k.7z",
                                                                         &progress, TPostScriptRun::Unasked);
    EXPECT_EQ(Ids(fresh), QList<int>{41});
    EXPECT_EQ(no.asked.size(), 1);
    EXPECT_FALSE(progress.IsCancelled());  // the answer cleared the request
  }
  EXPECT_TRUE(ScratchRows().contains("41"));
  // Without questions a request to cancel stands.
  Session s;
  CancelOnce progress(2);
  EXPECT_EQ(Manager(s)->RegisterReportsFromArchive(TArchiveFormat::SevenZip, archive, "k.7z", &progress,
                                                   TPostScriptRun::Unasked),
            nullptr);
}

TEST(Registration, AChosenPackageRunsItsScriptOnlyAfterTheUserAgreed) {
  QTemporaryDir dir;
  const QString script = QStringLiteral("INSERT INTO TEST_Scratch (X) VALUES (51);\n-- ") + QString(5000, u'õ');
  const QString file = dir.filePath("pakett.VIXRD");
  ASSERT_TRUE(vix::test::WriteArchive(file, vix::test::ArchiveKind::Zip,
                                      {{"p.ini", "[report]\nid=51\nname=Pakett"}, {"postrrs.sql", script.toUtf8()}}));
  {
    Session s;
    Answers no{false};
    TLogProgress progress;
    EXPECT_EQ(Ids(Manager(s, &no)->RegisterReportsFromFile(file, &progress)), QList<int>{51});
    ASSERT_EQ(no.asked.size(), 1);
    EXPECT_EQ(no.asked[0],
              "Aruandepakett sisaldab andmebaasi skripti \"postrrs.sql\". Kas soovid selle käivitada?\r\n"
              "\r\n" +
                  script.left(4000) + "...");
    EXPECT_TRUE(progress.Lines().contains("Aruannete registreerimise järgset skripti ei käivitatud."));
  }
  EXPECT_FALSE(ScratchRows().contains("51"));
  {
    Session s;
    Answers yes{true};
    Manager(s, &yes)->RegisterReportsFromFile(file, nullptr);
  }
  EXPECT_TRUE(ScratchRows().contains("51"));
  EXPECT_EQ(vix::rep::PostScriptQuestion("x"),
            "Aruandepakett sisaldab andmebaasi skripti \"postrrs.sql\". Kas soovid selle käivitada?\r\n\r\nx");

  // Any other archive by the format found in it; a file of no known format does nothing.
  const QString tar = dir.filePath("pakett.bin");
  ASSERT_TRUE(vix::test::WriteArchive(tar, vix::test::ArchiveKind::TarGz, {{"t.ini", "[report]\nid=52\nname=Tar"}}));
  const QString text = dir.filePath("notes.txt");
  QFile out(text);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write("[report]\nid=53\nname=Tekst\n");
  out.close();
  Session s;
  Manager m(s);
  EXPECT_EQ(Ids(m->RegisterReportsFromFile(tar, nullptr)), QList<int>{52});
  TLogProgress progress;
  const IAnyBOList none = m->RegisterReportsFromFile(text, &progress);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->GetCount(), 0);
  EXPECT_TRUE(progress.Lines().isEmpty());
  EXPECT_THROW_MSG(m->RegisterReportsFromFile(dir.filePath("missing.vixrd"), nullptr), vix::Exception,
                   vix::test::StartsWith(QStringLiteral("Cannot read file \"") + dir.filePath("missing.vixrd")));
}

TEST(Registration, OnlyPlainFileNamesBecomeItems) {
  Session s;
  TLogProgress progress;
  const IAnyBOList fresh = Manager(s)->RegisterReportsFromArchive(
      TArchiveFormat::Zip,
      Zip({{"../x.pas", "x"},
           {"a/b.pas", "b"},
           {"c:d.pas", "c"},
           {"sub/e.ini", "[report]\nid=62\nname=Alamkaustas"},
           {"n.ini", "[report]\nid=61\nname=Nimed\n[uses]\n../y.css=0\n..=0\nok.css=0\nC:\\z.js=0\n"}}),
      "n.zip", &progress, TPostScriptRun::Unasked);
  EXPECT_EQ(Ids(fresh), QList<int>{61});
  EXPECT_EQ(Links(61), "ok.css:0");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SYS_REP_Shared WHERE Name IN ('../x.pas', 'a/b.pas', 'b.pas', 'c:d.pas', "
                  " '../y.css', '..', 'C:\\z.js')"),
            0);
  for (const char* name : {"../x.pas", "a/b.pas", "c:d.pas", "sub/e.ini"})
    EXPECT_TRUE(progress.Lines().contains(QStringLiteral("Vigane faili nimi arhiivis: \"%1\"").arg(name))) << name;
  for (const QString& name :
       {QString(), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("a/b"), QStringLiteral("a\\b"),
        QStringLiteral("c:"), QString(QStringLiteral("a") + QChar(0) + u'b')})
    EXPECT_FALSE(vix::rep::IsPlainFileName(name)) << name.toStdString();
  EXPECT_TRUE(vix::rep::IsPlainFileName("...x.pas"));
}

TEST(Registration, DefinitionErrorsPassOnAndSavedReportsStay) {
  Session s;
  Manager m(s);
  EXPECT_THROW_MSG(m->FindOrCreateReport(0, QString()), vix::Exception, "Aruande ID voi nimi peab olema antud");
  EXPECT_EQ(m->FindOrCreateCategory(QString()), nullptr);
  EXPECT_EQ(m->FindOrCreateItem(QString()), nullptr);
  EXPECT_THROW_MSG(m->RegisterReportsFromArchive(TArchiveFormat::SevenZip,
                                                 SevenZip({{"e1.ini", "[report]\nid=71\nname=Enne"},
                                                           {"e2.ini", "[report]\ncategory=x"},
                                                           {"e3.ini", "[report]\nid=73\nname=Pärast"}}),
                                                 "e.7z", nullptr, TPostScriptRun::Unasked),
                   vix::Exception, "Aruande ID voi nimi peab olema antud");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SYS_REP_Aruanne WHERE UID IN (71, 73)"), 1);
  EXPECT_THROW(
      m->RegisterReportsFromArchive(TArchiveFormat::SevenZip, "no archive", "x.7z", nullptr, TPostScriptRun::Unasked),
      vix::Exception);
}

TEST(Registration, CategoriesListTheirReportsByName) {
  Session s;
  Manager(s)->RegisterReportsFromArchive(TArchiveFormat::SevenZip,
                                         SevenZip({{"k1.ini", "[report]\nid=81\nname=Öö\ncategory=Kat"},
                                                   {"k2.ini", "[report]\nid=82\nname=Aa\ncategory=Kat"},
                                                   {"k3.ini", "[report]\nid=83\nname=Muu\ncategory=Teine"}}),
                                         "k.7z", nullptr, TPostScriptRun::Unasked);
  Session again;
  auto report = GetBOOf<TBONOXReport>(*again.dm, 81);
  const IAnyBOList reports = report->Category()->Reports();
  EXPECT_EQ(Ids(reports), (QList<int>{82, 81}));
}

}  // namespace
}  // namespace qor::test
