// The import wizard without its window, page by page over the wizards' database: the first
// page's checks and setup files, the sources that cannot be opened, the options pages, the
// column mapping and its question, the row pass (cancelled and repeated), the review list
// and the save, and what a cancelled wizard leaves in memory.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

#include "dm/dm.h"
#include "exchange/impgraafik.h"
#include "exchange/importtable.h"
#include "model/boisik.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "opf/dm.h"
#include "schedule/bogritem.h"
#include "schedule/botooleping.h"
#include "support/shorthand.h"
#include "support/testdb.h"
#include "views/wizards/wizardfixture.h"
#include "views/wizards/wizimpordi.h"

namespace qor::test {
namespace {

using P = TImpordiModel;

QString Write(const vix::test::TempDir& dir, const QString& name, const QByteArray& bytes) {
  QFile file(dir.file(name));
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
    qFatal("cannot write %s", qPrintable(name));
  return file.fileName();
}

QString TextSource(const vix::test::TempDir& dir) { return QStringLiteral("Provider=Text;Data Source=") + dir.path(); }

// The wizard over the session with the scripted UI, and the steps of the step dialog: a page
// left forward (or back) and the next used page shown; a refused leave stays.
struct Wizard {
  WizardSession s;
  ScriptedWizardUI ui;
  TUserRights rights = RightsOf(AllFlags());
  vix::test::TempDir dir;
  std::unique_ptr<TImpordiModel> model = std::make_unique<TImpordiModel>(EnvOf(s, ui, rights));
  int page = P::ipSrc;

  ~Wizard() { model.reset(); }  // the importer is released while the session lives
  ScriptedQuestions& q() { return ui.questions; }
  void Source(TImporditavObjekt kind, const QString& sql) {
    model->SetSource(TextSource(dir));
    model->SetSql(sql);
    model->SetKind(kind);
  }
  int Forward() {
    if (!model->PageLeaving(page, true)) return page;
    int next = page + 1;
    while (!model->PageIsUsed(next)) ++next;
    model->PageShown(page = next, true);
    return page;
  }
  int Back() {
    if (!model->PageLeaving(page, false)) return page;
    int previous = page - 1;
    while (!model->PageIsUsed(previous)) --previous;
    model->PageShown(page = previous, false);
    return page;
  }
  QStringList Captions() const {
    QStringList captions;
    for (int c = 0; c < model->ColumnCount(); ++c) captions << model->ColumnCaption(c);
    return captions;
  }
  QStringList Rows() const {
    QStringList rows;
    for (const P::TReviewRow& row : model->ReviewRows())
      rows << (row.Checked ? QString() : QStringLiteral("[ ] ")) + row.Texts.join(u'|');
    return rows;
  }
  QStringList OptionCaptions() const {
    QStringList captions;
    for (int i = 0; model->Options() && i < model->Options()->Count(); ++i)
      captions << model->Options()->Option(i).Caption;
    return captions;
  }
};

TEST(ImportWizard, FirstPageChecksInOrder) {
  struct Case {
    const char* source;
    const char* sql;
    std::optional<TImporditavObjekt> kind;
    int plan;  // 0: none
    const char* error;
  };
  const Case cases[] = {
      {"", "", std::nullopt, 2, "Andmebaasi connection string peab olema sisestatud."},
      {"x", "", ioAmet, 2, "SELECT käsk peab olema sisestatud."},
      {"x", "SELECT * FROM a", std::nullopt, 2, "Imporditav objekt peab olema valitud."},
      {"x", "SELECT * FROM a", ioGraafik, 0, "Graafiku planeering peab olema valitud."},
      {"x", "SELECT * FROM a", ioGraafik, 1, "Graafiku planeering peab olema valitud."},
      // Only the schedule kind has a plan: the others pass on to the source.
      {"Provider=Odbc", "SELECT * FROM a", ioAmet, 0, "Andmeallikas \"Odbc\" ei ole toetatud"},
  };
  Wizard w;
  EXPECT_EQ(w.model->DestGraafikText(), "Graafik");
  EXPECT_FALSE(w.model->PageIsComplete(P::ipSrc));
  EXPECT_EQ(P::KindCaptions().size(), 11);
  EXPECT_EQ(P::KindCaptions().at(7), "Töölepingulisa");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    w.q().errors.clear();
    w.model->SetSource(QString::fromUtf8(c.source));
    w.model->SetSql(QString::fromUtf8(c.sql));
    w.model->SetKind(c.kind);
    w.model->SetDestGraafik(c.plan ? vix::opf::GetBOOf<TBOSnapshotName>(*w.s.dm, c.plan) : nullptr);
    EXPECT_EQ(w.model->PageIsComplete(P::ipSrc), *c.source && *c.sql && c.kind);
    EXPECT_EQ(w.Forward(), P::ipSrc);
    EXPECT_EQ(w.q().errors, QStringList{QString::fromUtf8(c.error)});
    EXPECT_EQ(w.model->Importer(), nullptr);
  }
}

TEST(ImportWizard, SetupFilesFillTheFirstPage) {
  Wizard w;
  // Plan names are unique: the one of the name is the plan name 1, so the plan is none.
  const QString plan1 = Write(w.dir, "plaan.ini",
                              "[DataSource]\nobj= ioGraafik \ndriver=Provider=Text\nSQL=SELECT * FROM g.csv\n"
                              "log=logi/import.log\n[setup]\nGraafikuNimi=Plaan\n");
  w.q().fileAnswers = {plan1};
  w.model->BrowseSetupFile();
  ASSERT_EQ(w.q().openFiles.size(), 1u);
  EXPECT_EQ(w.q().openFiles[0].Filter, "INI failid (*.ini);;Kõik failid (*)");
  EXPECT_EQ(w.model->SetupFile(), plan1);
  EXPECT_EQ(w.model->Source(), "Provider=Text");
  EXPECT_EQ(w.model->Sql(), "SELECT * FROM g.csv");
  EXPECT_EQ(w.model->LogFile(), w.dir.file("logi/import.log"));
  EXPECT_EQ(w.model->Kind(), ioGraafik);
  EXPECT_TRUE(w.model->PlanVisible());
  EXPECT_EQ(w.model->DestGraafik(), nullptr);
  EXPECT_EQ(w.model->DestGraafikText(), "");
  EXPECT_EQ(w.Forward(), P::ipSrc);
  EXPECT_EQ(w.q().errors, QStringList{"Graafiku planeering peab olema valitud."});

  // A named plan other than 1 is found; an `obj` that names no kind leaves the kind.
  w.model->SetKind(ioAmet);
  w.model->LoadSetupFile(Write(w.dir, "eelarve.ini",
                               "[DataSource]\nobj=ioPositsioon\ndriver=Provider=Database\n[setup]\n"
                               "GraafikuNimi=Eelarve\n"));
  EXPECT_EQ(w.model->Kind(), ioAmet);
  EXPECT_FALSE(w.model->PlanVisible());
  EXPECT_EQ(w.model->DestGraafikText(), "Eelarve");
  EXPECT_EQ(w.model->LogFile(), "");
  // A name no plan has; without GraafikuNimi the target is the live schedule.
  w.model->LoadSetupFile(Write(w.dir, "puudub.ini", "[DataSource]\nobj=IOISIK\n[setup]\nGraafikuNimi=Puudub\n"));
  EXPECT_EQ(w.model->Kind(), ioIsik);
  EXPECT_EQ(w.model->DestGraafik(), nullptr);
  w.model->LoadSetupFile(Write(w.dir, "elav.ini", "[DataSource]\nobj=ioGraafik\n"));
  EXPECT_EQ(w.model->DestGraafikText(), "Graafik");

  // The plan picker offers the plan names but 1, by name.
  w.ui.pickFromList = [](const vix::opf::IAnyBOList& list) { return list->GetItem(1); };
  w.model->PickDestGraafik();
  EXPECT_EQ(w.ui.opened, QStringList{"PickFromList Eelarve,Graafik,Import,Varu"});
  EXPECT_EQ(w.model->DestGraafikText(), "Graafik");

  // The log file's chooser.
  w.q().fileAnswers = {w.dir.file("vead.txt")};
  w.model->BrowseLogFile();
  EXPECT_EQ(w.q().saveFiles.back().Filter, "Tekstifailid (*.txt);;Logi failid (*.log);;Kõik failid (*)");
  EXPECT_EQ(w.model->LogFile(), w.dir.file("vead.txt"));
}

TEST(ImportWizard, SourcesThatCannotBeOpenedKeepTheFirstPage) {
  struct Case {
    const char* driver;  // %D: the test's folder
    const char* sql;
    const char* error;  // %D as above
  };
  const Case cases[] = {
      {"Provider=Text;Data Source=%D/puudub", "SELECT * FROM a.csv",
       "Faili \"a.csv\" ei leitud kaustast \"%D/puudub\""},
      {"Provider=Text;Data Source=%D", "SELECT * FROM vigane.csv", "Rida 2: jutumärgid jäid sulgemata"},
      {"Provider=Database", "DELETE FROM TAB_Amet", "Andmebaasi päring peab algama sõnaga SELECT"},
  };
  Wizard w;
  Write(w.dir, "vigane.csv", "Ameti nimi\n\"Juht\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    w.q().errors.clear();
    w.model->SetSource(QString::fromUtf8(c.driver).replace(QStringLiteral("%D"), w.dir.path()));
    w.model->SetSql(QString::fromUtf8(c.sql));
    w.model->SetKind(ioAmet);
    EXPECT_EQ(w.Forward(), P::ipSrc);
    EXPECT_EQ(w.q().errors, QStringList{QString::fromUtf8(c.error).replace(QStringLiteral("%D"), w.dir.path())});
    EXPECT_EQ(w.model->Importer(), nullptr);
    EXPECT_EQ(w.model->Data(), nullptr);
  }
}

// "Andmebaas" takes a folder of text files as typed, or a driver text; a folder the wizard
// would have to guess (none, or relative without a setup file to read it against) is refused
// saying what the field takes, never looked for in the working folder.
TEST(ImportWizard, TheSourceFieldTakesAFolderAndNeverLooksElsewhere) {
  const QString hint = QStringLiteral(
      " Kirjuta väljale \"Andmebaas\" kausta täielik tee (näiteks /home/kasutaja/andmed) või programmi andmebaasi "
      "jaoks \"Provider=Database\". Suhteline kaust loetakse seadistusfaili kausta suhtes.");
  struct Case {
    const char* source;  // %D: the test's folder
    QString error;       // empty: the data page opens on the folder's file
  };
  const Case cases[] = {
      {"%D", {}},
      {" \"%D\" ", {}},
      {"Data Source=%D", {}},
      {"andmed", QStringLiteral("Tekstifailide kaust \"andmed\" ei ole täielik tee.") + hint},
      {"Provider=Text", QStringLiteral("Tekstifailide kaust on määramata.") + hint},
      {"", QStringLiteral("Andmebaasi connection string peab olema sisestatud.")},
      {"Provider=Text;%D",
       QStringLiteral("Andmeallika kirjelduse osa \"%D\" ei ole kujul nimi=väärtus. Andmeallikaks sobib tekstifailide "
                      "kaust, \"Provider=Text;Data Source=<kaust>\" või \"Provider=Database\".")},
  };
  Wizard w;
  Write(w.dir, "kaustast.csv", "Ameti nimi\nKaustast\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    w.q().errors.clear();
    w.model->SetSource(QString::fromUtf8(c.source).replace(QStringLiteral("%D"), w.dir.path()));
    w.model->SetSql(QStringLiteral("SELECT * FROM kaustast.csv"));
    w.model->SetKind(ioAmet);
    if (c.error.isEmpty()) {
      EXPECT_EQ(w.Forward(), P::ipData);
      EXPECT_TRUE(w.q().errors.isEmpty()) << w.q().errors.join(u'|').toStdString();
      ASSERT_NE(w.model->Data(), nullptr);
      EXPECT_EQ(w.model->ColumnName(0), "Ameti nimi");
      EXPECT_EQ(w.Back(), P::ipSrc);
    } else {
      EXPECT_EQ(w.Forward(), P::ipSrc);
      EXPECT_EQ(w.q().errors, QStringList{QString(c.error).replace(QStringLiteral("%D"), w.dir.path())});
      EXPECT_EQ(w.model->Data(), nullptr);
    }
  }
  // The chooser starts from the folder typed.
  w.model->SetSource(w.dir.path());
  EXPECT_EQ(ImportSourceChoiceOf(w.model->Source()).Folder, w.dir.path());
  // A setup file's folder is what a relative folder is read against.
  ASSERT_TRUE(QDir(w.dir.path()).mkdir(QStringLiteral("alam")));
  Write(w.dir, "alam/alamast.csv", "Ameti nimi\nAlamast\n");
  w.model->LoadSetupFile(
      Write(w.dir, "alam.ini", "[DataSource]\nobj=ioAmet\ndriver=alam\nSQL=SELECT * FROM alamast.csv\n"));
  w.q().errors.clear();
  EXPECT_EQ(w.Forward(), P::ipData);
  EXPECT_TRUE(w.q().errors.isEmpty()) << w.q().errors.join(u'|').toStdString();
}

// The log the review page writes may not replace the database, a source or the setup
// file: leaving the first page refuses it, as command mode does, before the importer reads
// the setup or the source opens.
TEST(ImportWizard, ALogThatWouldReplaceTheRunsFilesKeepsTheFirstPage) {
  Wizard w;
  Write(w.dir, "ametid.csv", "Ameti nimi\nWiz-Logita\n");
  const QString database = QFileInfo(WizardDb().params().database).absoluteFilePath();
  const struct {
    QString log;
    const char* what;
  } cases[] = {{database, "see on programmi andmebaasi fail"},
               {w.dir.file("ametid.csv"), "see on imporditav andmefail"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.log.toStdString());
    w.q().errors.clear();
    w.Source(ioAmet, QStringLiteral("SELECT * FROM ametid.csv"));
    w.q().fileAnswers = {c.log};
    w.model->BrowseLogFile();
    EXPECT_EQ(w.Forward(), P::ipSrc);
    EXPECT_EQ(w.q().errors, QStringList{QString::fromUtf8("Logifailiks ei sobi \"%1\": %2").arg(c.log, c.what)});
    EXPECT_EQ(w.model->Importer(), nullptr);
    EXPECT_EQ(w.model->Data(), nullptr);
  }
  // A setup file naming itself as the log; its [schema] lines are not written.
  const QString setup = Write(w.dir, "imp.ini",
                              "[DataSource]\nobj=ioAmet\nSQL=SELECT * FROM ametid.csv\nlog=imp.ini\n"
                              "[schema]\nColNameHeader=True\n");
  w.q().errors.clear();
  w.model->LoadSetupFile(setup);
  w.model->SetSource(TextSource(w.dir));
  EXPECT_EQ(w.Forward(), P::ipSrc);
  EXPECT_EQ(w.q().errors,
            QStringList{QString::fromUtf8("Logifailiks ei sobi \"%1\": see on seadistusfail").arg(setup)});
  EXPECT_FALSE(QFileInfo::exists(w.dir.file("schema.ini")));
  EXPECT_EQ(w.model->Importer(), nullptr);
}

TEST(ImportWizard, PositionsMappedReviewedAndSaved) {
  Wizard w;
  Write(w.dir, "ametid.csv",
        "Nimi,Ameti kood,Kood,Ameti struktuur\n"
        "Wiz-Juht,WJ,x,\nWiz-Müüja,WM,y,Wiz-Juht\nwiz-abi,WA,z,Wiz-Juht\n");
  w.Source(ioAmet, QStringLiteral("SELECT * FROM ametid.csv"));
  const QString log = w.dir.file("ametid.log");
  w.q().fileAnswers = {log};
  w.model->BrowseLogFile();
  // No options: the options page is skipped both ways.
  ASSERT_EQ(w.Forward(), P::ipData);
  EXPECT_FALSE(w.model->PageIsUsed(P::ipSetup));
  EXPECT_EQ(w.model->FieldNames(), (QStringList{"Ameti nimi", "Ameti kood", "Ameti struktuur"}));
  EXPECT_EQ(w.Captions(), (QStringList{"", "Ameti kood", "", "Ameti struktuur"}));
  EXPECT_EQ(w.Forward(), P::ipData);
  EXPECT_EQ(w.q().errors, QStringList{"Välja \"Ameti nimi\" andmeveerg on määramata!\n"
                                      "Palun määra kõikide väljade andmeveerud."});

  // A field with a column of its own is moved only after the question.
  ASSERT_TRUE(w.model->ChooseField(0, 0));
  EXPECT_TRUE(w.q().confirms.isEmpty());
  w.q().answer = false;
  EXPECT_FALSE(w.model->ChooseField(2, 1));
  EXPECT_EQ(w.q().confirms, QStringList{"Välja \"Ameti kood\" andmeveeruks on juba valitud veerg \"Ameti kood\". "
                                        "Kas soovid selle asendada veeruga \"Kood\"?"});
  EXPECT_EQ(w.Captions(), (QStringList{"Ameti nimi", "Ameti kood", "", "Ameti struktuur"}));
  w.q().answer = true;
  EXPECT_TRUE(w.model->ChooseField(2, 1));
  EXPECT_EQ(w.Captions(), (QStringList{"Ameti nimi", "", "Ameti kood", "Ameti struktuur"}));
  // A field chosen for a mapped column takes it from the other field.
  EXPECT_TRUE(w.model->ChooseField(3, 1));
  EXPECT_EQ(w.Captions(), (QStringList{"Ameti nimi", "", "", "Ameti kood"}));
  EXPECT_EQ(w.model->FieldColumns(), (std::vector<int>{0, 3, -1}));
  w.q().confirms.clear();

  // Back to the first page closes the source; on again it is mapped anew.
  EXPECT_EQ(w.Back(), P::ipSrc);
  EXPECT_EQ(w.model->Data(), nullptr);
  ASSERT_EQ(w.Forward(), P::ipData);
  EXPECT_EQ(w.Captions(), (QStringList{"", "Ameti kood", "", "Ameti struktuur"}));
  w.model->ChooseField(0, 0);
  ASSERT_EQ(w.Forward(), P::ipSelBO);
  EXPECT_EQ(w.ui.runs.back().first(), "Töötlemist ootavad 3 kirjet");
  QStringList captions;
  for (const TImportReviewColumn& c : w.model->ReviewColumns()) captions << c.Caption;
  EXPECT_EQ(captions, (QStringList{"Nimi", "Kood", "Struktuur"}));
  EXPECT_EQ(w.Rows(), (QStringList{"Wiz-Juht|WJ|", "Wiz-Müüja|WM|Wiz-Juht <- ", "wiz-abi|WA|Wiz-Juht <- "}));
  EXPECT_TRUE(QFile::exists(log));  // the log is written when the review opens

  // Sorting a column twice reverses it, without regard to case.
  w.model->SortBy(0);
  EXPECT_EQ(w.Rows().join(u';').section(u'|', 0, 0), "wiz-abi");
  w.model->SortBy(0);
  EXPECT_EQ(w.Rows().first(), "Wiz-Müüja|WM|Wiz-Juht <- ");
  EXPECT_FALSE(w.model->SortAscending());

  // Nothing ticked: OK asks; No stays, and nothing is saved.
  w.model->SetAllChecked(false);
  w.q().answer = false;
  EXPECT_EQ(w.model->Finish(), P::TFinish::Stay);
  EXPECT_EQ(w.q().confirms, QStringList{"Ühtegi importimiseks sobivat objekti ei ole valitud!\n"
                                        "Kas soovid importimise lõpetada ilma ühtegi objekti salvestamata?"});
  w.q().answer = true;
  EXPECT_EQ(w.model->Finish(), P::TFinish::Cancel);
  // Two ticked rows are saved; the third is not.
  w.model->SetAllChecked(true);
  w.model->SetRowChecked(0, false);  // Wiz-Müüja, first in this order
  EXPECT_EQ(w.model->Finish(), P::TFinish::Ok);
  EXPECT_EQ(w.q().messages, QStringList{"Valmis!"});
  EXPECT_EQ(WizardDb().queryInt("SELECT COUNT(*) FROM TAB_Amet WHERE Name STARTING WITH 'Wiz-' OR Name = 'wiz-abi'"),
            2);
}

TEST(ImportWizard, CancelledRowPassKeepsTheDataPageAndTheNextPassStartsAfresh) {
  Wizard w;
  Write(w.dir, "ametid.csv", "Ameti nimi\nCan-A\nCan-B\nCan-C\nCan-D\n");
  w.Source(ioAmet, QStringLiteral("SELECT * FROM ametid.csv"));
  ASSERT_EQ(w.Forward(), P::ipData);
  w.ui.cancelAfterPolls = 2;
  EXPECT_EQ(w.Forward(), P::ipData);
  EXPECT_EQ(w.model->Importer()->ImportedItems()->GetCount(), 1);
  EXPECT_TRUE(w.q().errors.isEmpty());
  ASSERT_EQ(w.Forward(), P::ipSelBO);
  EXPECT_EQ(w.Rows(), (QStringList{"Can-A||", "Can-B||", "Can-C||", "Can-D||"}));
  // Back and on again: a new pass, the review list made again.
  w.model->SetAllChecked(false);
  EXPECT_EQ(w.Back(), P::ipData);
  ASSERT_EQ(w.Forward(), P::ipSelBO);
  EXPECT_EQ(w.model->Importer()->ImportedItems()->GetCount(), 4);
  EXPECT_EQ(w.model->Importer()->SelectedItems()->GetCount(), 4);
  EXPECT_EQ(w.model->Importer()->LogText().count(QStringLiteral("1] Ameti nimi: String !")), 1);  // one header
  // Cancelled: nothing is stored.
  w.model.reset();
  EXPECT_EQ(WizardDb().queryInt("SELECT COUNT(*) FROM TAB_Amet WHERE Name STARTING WITH 'Can-'"), 0);
}

TEST(ImportWizard, CancelledPersonUpdateLeavesTheCachedPersonAsStored) {
  Wizard w;
  WizardDb().execute(
      "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood, ExtID) VALUES (9701, 'Vana', 'Nimi', '39701010001', "
      "'V9701')");
  const IBOIsik cached = vix::opf::GetBOOf<TBOIsik>(*w.s.dm, 9701);
  ASSERT_TRUE(cached);
  EXPECT_EQ(cached->Eesnimi(), "Vana");
  Write(w.dir, "isikud.csv", "Eesnimi,Perenimi,Isikukood\nUus,Perekond,39701010001\n");
  w.Source(ioIsik, QStringLiteral("SELECT * FROM isikud.csv"));
  ASSERT_EQ(w.Forward(), P::ipSetup);
  ASSERT_EQ(w.OptionCaptions(), (QStringList{"Uuenda olemasolevate isikute andmeid", "&Isiku identifikaator"}));
  w.model->Options()->Change(0, 1);
  ASSERT_EQ(w.Forward(), P::ipData);
  ASSERT_EQ(w.Forward(), P::ipSelBO);
  EXPECT_EQ(w.Rows(), QStringList{"Uus|Perekond|39701010001|V9701"});
  EXPECT_EQ(cached->Eesnimi(), "Uus");  // changed in memory by the row pass
  w.model.reset();                      // Cancel
  EXPECT_EQ(cached->Eesnimi(), "Vana");
  EXPECT_EQ(cached->Perenimi(), "Nimi");
  EXPECT_EQ(WizardDb().queryInt("SELECT COUNT(*) FROM TAB_Isik WHERE Eesnimi = 'Uus'"), 0);
}

// An import keyed on or writing personal data the user's role hides (his views give it as
// NULL and keep it stored) is refused in an error box and the wizard stays: a key on the
// options page, where it is chosen; a column that writes it when the columns are mapped,
// before the row pass. (The role is this session's user's only; nothing is saved.)
TEST(ImportWizard, KeysAndColumnsTheRoleHidesAreRefusedWhereTheyAreChosen) {
  Wizard w;
  const auto role = vix::opf::NewBOOf<TBOSysUserRole>(*w.s.dm);
  TToolepinguAndmevaljad shown((1U << 21) - 1);
  shown.erase(coltIsikukood);
  shown.erase(coltUksekood);
  role->SetTootajaValjad(shown);
  w.s.dm->CurrentUser()->Role.Set(role);
  Write(w.dir, "isikud.csv",
        "Eesnimi,Perenimi,Isikukood,tootaja kood,lepingu number,leping alates,uksekood\n"
        "Peidus,Kood,39801010001,K98,L98,01.01.2024,U98\n");
  w.Source(ioIsik, QStringLiteral("SELECT * FROM isikud.csv"));
  ASSERT_EQ(w.Forward(), P::ipSetup);
  w.model->Options()->Change(1, 0);  // by the personal code
  EXPECT_EQ(w.Forward(), P::ipSetup);
  EXPECT_EQ(w.q().errors, QStringList{"Sinu roll ei luba näha isikukoode: isikukoodi järgi ei saa importida."});
  w.model->Options()->Change(1, 1);  // by the employee code, which the role shows
  ASSERT_EQ(w.Forward(), P::ipData);
  EXPECT_EQ(w.q().errors.size(), 1);

  // Contracts by the employee code with the door code column mapped.
  EXPECT_EQ(w.Back(), P::ipSetup);
  EXPECT_EQ(w.Back(), P::ipSrc);
  w.model->SetKind(ioTooleping);
  ASSERT_EQ(w.Forward(), P::ipSetup);
  w.model->Options()->Change(1, 1);
  ASSERT_EQ(w.Forward(), P::ipData);
  EXPECT_EQ(w.Captions().last(), "Töölepingu uksekood");
  EXPECT_EQ(w.Forward(), P::ipData);
  EXPECT_EQ(w.q().errors.last(), "Sinu roll ei luba näha uksekoode: uksekoode ei saa importida.");
  EXPECT_TRUE(w.model->Importer()->LogText().isEmpty()) << "no row pass began";
  EXPECT_EQ(WizardDb().queryInt("SELECT COUNT(*) FROM TAB_Isik WHERE Eesnimi = 'Peidus'"), 0);
}

TEST(ImportWizard, OptionsPagesOfAnnexesAndSchedules) {
  Wizard w;
  Write(w.dir, "a.csv", "x\n1\n");
  w.Source(ioLepingulisa, QStringLiteral("SELECT * FROM a.csv"));
  ASSERT_EQ(w.Forward(), P::ipSetup);
  EXPECT_EQ(w.OptionCaptions(), (QStringList{"Uuenda olemasolevate isikute andmeid", "&Isiku identifikaator",
                                             "Allüks&use identifikaator", "&Ameti identifikaator"}));
  // Back frees the controls; on again builds them anew.
  EXPECT_EQ(w.Back(), P::ipSrc);
  EXPECT_EQ(w.model->Options(), nullptr);

  w.model->SetKind(ioGraafik);
  ASSERT_EQ(w.Forward(), P::ipSetup);
  TImportOptionPanel& panel = *w.model->Options();
  EXPECT_EQ(w.OptionCaptions(),
            (QStringList{"Tööleping&u tunnus", "Tegevuse &lõpp", "&Tegevuse tunnus", "Ta&suliigi tunnus",
                         "&Allüksuse tunnus", "&Planeering", "", "Planeeringu kinnitamisel kustuta olemasolev graafik",
                         "Võimalusel lisa tegevus olemasolevasse graafikusse",
                         "Asenda \"Haigusperioodi reserveering\" imporditava graafikuga"}));
  // Plan action none: the chooser and the delete box are off.
  EXPECT_FALSE(panel.Option(6).IsEnabled());
  EXPECT_FALSE(panel.Option(7).IsEnabled());
  panel.Change(5, 2);  // "kinnita alati (vajadusel tühista olemasolev)"
  EXPECT_TRUE(panel.Option(6).IsEnabled());
  EXPECT_TRUE(panel.Option(7).IsEnabled());
  panel.Change(7, 1);
  EXPECT_FALSE(panel.Option(8).IsEnabled());
  // Confirming needs the plan to confirm.
  EXPECT_EQ(w.Forward(), P::ipSetup);
  // The chooser's button: cancel keeps no plan, a choice is kept.
  w.model->PickOptionPlan(6);
  EXPECT_EQ(panel.Option(6).Plan, nullptr);
  EXPECT_EQ(w.Forward(), P::ipSetup);
  const vix::opf::IBaseBO eelarve = vix::opf::GetBOOf<TBOSnapshotName>(*w.s.dm, kEelarve);
  w.ui.pickFromList = [&](const vix::opf::IAnyBOList&) { return eelarve; };
  w.model->PickOptionPlan(6);
  EXPECT_EQ(panel.Option(6).Plan, eelarve);
  EXPECT_EQ(w.Forward(), P::ipData);
}

TEST(ImportWizard, ScheduleImportNeedsItsFieldsAndRefreshesTheImportedDays) {
  Wizard w;
  const TWizardPeople people = SeedPeople(w.s, 97000);
  WizardDb().execute(QStringLiteral("UPDATE TAB_Tooleping SET ExtID = 'L97' WHERE UID = %1").arg(people.lepA));
  Write(w.dir, "g.csv", "Leping,Algus,Lopp,Tegevus\nL97,07.03.2024 08:00,07.03.2024 12:00,Päev\n");
  w.Source(ioGraafik, QStringLiteral("SELECT * FROM g.csv"));
  // The month of the contract read before the import.
  const IBOTooleping leping = vix::opf::GetBOOf<TBOTooleping>(*w.s.dm, people.lepA);
  const IBOSnapshotName live = vix::opf::GetBOOf<TBOSnapshotName>(*w.s.dm, LiveSchedulePlanId);
  const auto dayItems = [&] {
    const auto items = leping->GetPaevaGraafik(vix::test::Day(2024, 3, 7), live);
    return items ? items->GetCount() : 0;
  };
  EXPECT_EQ(dayItems(), 0);
  ASSERT_EQ(w.Forward(), P::ipSetup);
  w.model->Options()->Change(2, 0);  // work types by name
  ASSERT_EQ(w.Forward(), P::ipData);
  EXPECT_EQ(w.Forward(), P::ipData);
  EXPECT_EQ(w.q().errors.takeLast(),
            "Väljade \"Töölepingu tunnus\", \"Alghetk\", \"Lõpphetk\" andmeveerg on määramata!\n"
            "Palun määra kõikide väljade andmeveerud.");
  w.model->ChooseField(0, TGraafikImporter::fTooleping);
  w.model->ChooseField(2, TGraafikImporter::fLopphetk);
  EXPECT_EQ(w.Forward(), P::ipData);
  EXPECT_EQ(w.q().errors.takeLast(),
            "Välja \"Alghetk\" andmeveerg on määramata!\n"
            "Palun määra kõikide väljade andmeveerud.");
  w.model->ChooseField(1, TGraafikImporter::fAlghetk);
  ASSERT_EQ(w.Forward(), P::ipSelBO);
  EXPECT_EQ(w.Rows(), QStringList{"Ülle Ämblik |07.03.2024 8:00:00|07.03.2024 12:00:00|Päev"});
  EXPECT_EQ(w.model->Finish(), P::TFinish::Ok);
  EXPECT_EQ(w.q().messages, QStringList{"Valmis!"});
  EXPECT_EQ(LiveItems(people.lepA, 2024, 3), 3);
  EXPECT_EQ(dayItems(), 1);  // the day read again
}

TEST(ImportWizard, RowPassErrorIsShownAndKeepsTheDataPage) {
  Wizard w;
  Write(w.dir, "g.csv", "tooleping,Alghetk,Lopphetk,tegevus\nX1,eile,täna,P\n");
  w.Source(ioGraafik, QStringLiteral("SELECT * FROM g.csv"));
  ASSERT_EQ(w.Forward(), P::ipSetup);
  ASSERT_EQ(w.Forward(), P::ipData);
  EXPECT_EQ(w.Forward(), P::ipData);
  EXPECT_EQ(w.q().errors, QStringList{"Rida 2, veerg \"Alghetk\": \"eile\" ei ole kuupäev"});
  // The pass was ended all the same: the schedule importer's post-check ran.
  EXPECT_TRUE(w.model->Importer()->LogText().contains(QStringLiteral(" --- JARELKONTROLL ---")));
}

TEST(ImportWizard, ReviewColumnsPerKind) {
  struct Case {
    TImporditavObjekt kind;
    const char* captions;
    std::vector<int> widths;  // in a list 600 pixels wide
  };
  const Case cases[] = {
      {ioAnalKlass, "Nimi", {80}},
      {ioAnalKood, "Nimi|Klass|Alates|Kuni", {338, 100, 80, 80}},
      {ioLisatasuLiik, "Nimi|Kood", {518, 80}},
      {ioAmet, "Nimi|Kood|Struktuur", {150, 80, 368}},
      {ioAllyksus, "Nimi|Kood|Alates|Kuni", {358, 80, 80, 80}},
      {ioIsik, "Eesnimi|Perenimi|Isikukood|Kood", {100, 308, 110, 80}},
      {ioTooleping, "Isik|Kood|Alates|Kuni", {358, 80, 80, 80}},
      {ioLepingulisa, "Isik|Kood|Alates|Kuni", {358, 80, 80, 80}},
      {ioGraafik, "Töötaja|Alates|Kuni|Tegevus", {158, 130, 130, 180}},
      {ioPuhkuseSaldo, "Töötaja|Kuupäev|Saldo", {458, 80, 60}},
      {ioUksekood, "Töötaja|Uksekood", {498, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.captions);
    QStringList captions;
    for (const TImportReviewColumn& column : ImportReviewColumns(c.kind)) captions << column.Caption;
    EXPECT_EQ(captions.join(u'|'), QString::fromUtf8(c.captions));
    const TReviewLayout layout = LayoutReviewColumns(ImportReviewColumns(c.kind), 600);
    EXPECT_EQ(layout.Widths, c.widths);
    EXPECT_EQ(layout.AutoSize, c.widths.size() == 1);
  }
  // Without a marked column the first widens; no spare width, no change.
  const std::vector<TImportReviewColumn> fixed{{"A", "A", 100}, {"B", "B", 50}};
  EXPECT_EQ(LayoutReviewColumns(fixed, 300).Widths, (std::vector<int>{248, 50}));
  EXPECT_EQ(LayoutReviewColumns(fixed, 120).Widths, (std::vector<int>{100, 50}));
}

TEST(ImportWizard, SourceChooserTexts) {
  EXPECT_EQ(ImportDriverText({false, QStringLiteral("/a;b")}), "Provider=Text;Data Source=\"/a;b\"");
  EXPECT_EQ(ImportDriverText({true, QString()}), "Provider=Database");
  const TImportSourceChoice text = ImportSourceChoiceOf(QStringLiteral("provider=text; data source=\"/a;b\""));
  EXPECT_FALSE(text.Database);
  EXPECT_EQ(text.Folder, "/a;b");
  EXPECT_TRUE(ImportSourceChoiceOf(QStringLiteral("Provider=Database")).Database);
  EXPECT_EQ(ImportSourceChoiceOf(QStringLiteral("Provider=Excel")).Folder, "");
  // The chooser starts from the text and writes its choice back.
  Wizard w;
  w.model->SetSource(QStringLiteral("Provider=Text;Data Source=/x"));
  w.model->SourceChooser = [](TImportSourceChoice& choice) {
    EXPECT_EQ(choice.Folder, "/x");
    choice.Folder = QStringLiteral("/y");
    return true;
  };
  w.model->ChooseSource();
  EXPECT_EQ(w.model->Source(), "Provider=Text;Data Source=/y");
}

}  // namespace
}  // namespace qor::test
