// The export wizards' window-free halves over the exports' database, their UI scripted:
// the monthly sums (pages, the folder check, the three choices of annexes, the locked month,
// a cancel), the day sums (the day's subunits, the offered and remembered variables, the
// file, a cancel) and the structured worked hours (levels by the role's fields, the page
// rules, the confirmation, code pages).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

#include "exchange/toohstruct.h"
#include "exportsfixture.h"
#include "lib/intdate.h"
#include "lib/setup.h"
#include "model/bocalcvar.h"
#include "model/bofilter.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "schedule/botleplisa.h"
#include "views/wizards/wizardfixture.h"
#include "views/wizards/wizexpaysum.h"
#include "views/wizards/wizexpkuusum.h"
#include "views/wizards/wizexptoohstruct.h"

namespace qor::test {
namespace {

using vix::opf::GetBOOf;

// `lock` and `today` are captured by value because the model calls the two functions after Env has
// returned. The fixed day makes proposed dates the same whenever the tests run. The model works on
// the caller's session and UI, which must outlive it.
TWizardEnv Env(ExportsSession& s, ScriptedWizardUI& ui, const TUserRights& rights, vix::TIntDate lock = vix::NoDate,
               QDate today = QDate(2024, 4, 10)) {
  return TWizardEnv{*s.dm, ui, rights, [today] { return today; }, [lock] { return lock; }};
}

QStringList FileEntries(const vix::test::TempDir& dir) {
  // Hidden files count too, so a temporary file left behind under a dot name would show up.
  return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
}

// -- Kuu summade eksport --------------------------------------------------------------------

struct KuuSum {
  ExportsSession s;
  ScriptedWizardUI ui;
  TUserRights rights = AllRights();
  vix::test::TempDir dir;
  // Declared last and so destroyed first, while the session, the UI and the folder it works with
  // still exist.
  std::unique_ptr<TExportKuuSumWizardModel> w;
  explicit KuuSum(vix::TIntDate lock = vix::NoDate) {
    // The filter finds person 800, whose code is MM1. It narrows the contract page only: the
    // choice of all workers still takes the annexes of the others.
    w = std::make_unique<TExportKuuSumWizardModel>(
        Env(s, ui, rights, lock), GetBOOf<TBOFilter>(*s.dm, SaveCodeFilter(s, QStringLiteral("MM1"))), March(1));
    // Entered forward as the dialog would, so the page's starting values are set before a test
    // changes them.
    w->PageShown(wpSetup, true);
  }
};

TEST(ExportKuuSumWizard, SetupPage) {
  KuuSum k;
  TExportKuuSumWizardModel& w = *k.w;
  EXPECT_EQ(w.Caption(), "Kuu summade eksport");
  EXPECT_EQ(w.PageHelp(wpSetup, "OK", "Tühista"),
            "Palun vali kuu mille andmed soovid eksportida ning sisesta faili nimi kuhu need salvestada.");
  EXPECT_EQ(w.PageHelp(wpItems, "OK", "Tühista"), "Palun vali töölepingud mille summad soovid eksportida.");
  EXPECT_EQ(TExportKuuSumWizardModel::FilterItems(),
            (QStringList{"Kõik töötajad", "Valitud töötajad", "Valitud allüksus"}));
  EXPECT_EQ(w.FilterChoice(), 0);
  EXPECT_FALSE(w.YksusVisible());
  EXPECT_EQ(w.AllyksusText(), "<määramata>");
  EXPECT_FALSE(w.PageIsComplete(wpSetup));
  // The contract page only for "Valitud töötajad".
  EXPECT_FALSE(w.PageIsUsed(wpItems));
  w.SetFilterChoice(1);
  EXPECT_TRUE(w.PageIsUsed(wpItems));
  w.SetFilterChoice(2);
  EXPECT_TRUE(w.YksusVisible());
  EXPECT_FALSE(w.PageIsUsed(wpItems));

  // The save dialog and its answer.
  k.ui.questions.fileAnswers = {k.dir.file(QStringLiteral("kuu.xml"))};
  // The scripted answer has to be in place before the call, which asks at once.
  w.BrowseFile();
  ASSERT_EQ(k.ui.questions.saveFiles.size(), 1u);
  const vix::opf::TFileQuestion& q = k.ui.questions.saveFiles[0];
  EXPECT_EQ(q.Title, "Salvesta kuu summad faili");
  EXPECT_EQ(q.Filter, "Tekstifailid (*.txt);;XML failid (*.xml);;Kõik failid (*)");
  EXPECT_EQ(q.Selected, "XML failid (*.xml)");
  EXPECT_EQ(q.DefaultSuffix, "xml");
  EXPECT_TRUE(q.ConfirmOverwrite);
  EXPECT_EQ(w.FileName(), k.dir.file(QStringLiteral("kuu.xml")));
  EXPECT_TRUE(w.PageIsComplete(wpSetup));
  // Entering the page forward again empties the file.
  w.PageShown(wpSetup, true);
  EXPECT_TRUE(w.FileName().isEmpty());

  // The folder part: none, missing, then one that exists.
  const struct {
    QString file;
    const char* error;
  } folders[] = {{QStringLiteral("kuu.xml"), "Vigane kataloogi nimi: \"\""},
                 {k.dir.file(QStringLiteral("puudub/kuu.xml")), nullptr}};
  for (const auto& f : folders) {
    // Cleared in each round, so that comparing with a one-item list proves exactly one message.
    k.ui.questions.errors.clear();
    w.SetFileName(f.file);
    EXPECT_FALSE(w.PageLeaving(wpSetup, true));
    // The second message holds the temporary folder's path, known only at run time, so the table
    // has a null for it.
    const QString expected =
        f.error ? QString::fromUtf8(f.error)
                : QStringLiteral("Vigane kataloogi nimi: \"") + k.dir.path() + QStringLiteral("/puudub\"");
    EXPECT_EQ(k.ui.questions.errors, QStringList{expected});
  }
  // The folder exists, the file does not: the check is about the folder alone.
  w.SetFileName(k.dir.file(QStringLiteral("kuu.xml")));
  EXPECT_TRUE(w.PageLeaving(wpSetup, true));
}

// "Valitud allüksus" without a subunit exports the annexes that have none; a locked month
// exports as any other; the file is written whole and the run beeps.
TEST(ExportKuuSumWizard, SubunitNoneInLockedMonth) {
  // March(31) is 45352 + 31 - 1 = 45382, the last day of the exported month, so the whole of March
  // is locked.
  KuuSum k(March(31));
  TExportKuuSumWizardModel& w = *k.w;
  w.SetFilterChoice(2);
  const QString file = k.dir.file(QStringLiteral("kuu.xml"));
  w.SetFileName(file);
  ASSERT_TRUE(w.PageLeaving(wpSetup, true));
  EXPECT_TRUE(k.ui.questions.errors.isEmpty());
  w.PageShown(wpConfirm, true);
  std::vector<vix::TBOID> ids;
  for (const IBOToolepinguLisa& lisa : w.Annexes()) ids.push_back(lisa->GetID());
  // 914 and 915 are the annexes seeded without Allyksus. 915 counts although its contract 904
  // starts on 1 April, as the annex itself starts on 1 March.
  EXPECT_EQ(ids, (std::vector<vix::TBOID>{914, 915}));
  EXPECT_EQ(w.ConfirmText(), QStringLiteral("Salvesta 2 töölepingulisa 2024 märts summad faili \"") + file + u'"');
  ASSERT_TRUE(w.Finish());
  EXPECT_EQ(k.ui.runs.back().first(), "Valitud 2 töölepingut.");
  EXPECT_EQ(k.ui.questions.beeps, 1);
  const QByteArray xml = ReadFile(file);
  EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><kuu_summad>"));
  EXPECT_TRUE(xml.contains("<isik ID=\"802\">"));
  EXPECT_TRUE(xml.contains("<isik ID=\"803\">"));
  // Person 800 has both annexes in subunits, 101 and 102, and so must be absent.
  EXPECT_FALSE(xml.contains("<isik ID=\"800\">"));
}

TEST(ExportKuuSumWizard, AnnexesOfEachChoice) {
  KuuSum k;
  TExportKuuSumWizardModel& w = *k.w;
  w.SetFileName(k.dir.file(QStringLiteral("kuu.xml")));
  // Reads the model at each call, so it shows the annexes gathered by the latest entry to the
  // confirmation page.
  const auto ids = [&] {
    std::vector<vix::TBOID> list;
    for (const IBOToolepinguLisa& lisa : w.Annexes()) list.push_back(lisa->GetID());
    return list;
  };
  w.PageShown(wpConfirm, true);
  // Both annexes of contract 900 belong to March: 910 ends on the 15th and 911 starts on the 16th.
  EXPECT_EQ(ids(), (std::vector<vix::TBOID>{910, 911, 914, 915, 916, 917}));
  w.SetFilterChoice(2);
  w.SetAllyksus(GetBOOf<TBOAllyksus>(*k.s.dm, 102));
  EXPECT_EQ(w.AllyksusText(), "Riiul");
  w.PageShown(wpConfirm, true);
  // 910 stays out: it belongs to 101, the parent of the chosen 102.
  EXPECT_EQ(ids(), (std::vector<vix::TBOID>{911, 916}));
  // The ticked annexes of the contract page.
  w.SetFilterChoice(1);
  w.PageShown(wpItems, true);
  // The MM1 filter leaves the two annexes of person 800. The expected ID is read from the ticked
  // row, so the order of the two does not matter.
  ASSERT_EQ(w.Rows().size(), 2u);
  w.SetChecked(1, true);
  w.PageShown(wpConfirm, true);
  EXPECT_EQ(ids(), (std::vector<vix::TBOID>{w.Rows()[1].Lisa->GetID()}));
}

// A cancel leaves no file, and an existing file of that name as it was.
TEST(ExportKuuSumWizard, CancelLeavesNoFile) {
  KuuSum k;
  TExportKuuSumWizardModel& w = *k.w;
  const QString file = k.dir.file(QStringLiteral("kuu.xml"));
  w.SetFileName(file);
  w.PageShown(wpConfirm, true);
  for (bool existing : {false, true}) {
    if (existing) {
      QFile old(file);
      // `old` is closed at the end of this block, so its four bytes are on disk before the export
      // starts.
      ASSERT_TRUE(old.open(QIODevice::WriteOnly));
      old.write("vana");
    }
    k.ui.questions.messages.clear();
    // Set again in each round, so that the second run is cancelled too.
    k.ui.cancelAfterPolls = 2;
    EXPECT_FALSE(w.Finish());
    EXPECT_EQ(k.ui.questions.messages, QStringList{"Operatsioon katkestati!"});
    EXPECT_EQ(ReadFile(file), existing ? QByteArray("vana") : QByteArray("<none>"));
    // Nothing but the earlier file may remain, not even a partly written one under another name.
    EXPECT_EQ(FileEntries(k.dir).size(), existing ? 1 : 0);
  }
  EXPECT_EQ(k.ui.questions.beeps, 0);
}

// -- Allüksuste päeva summad ----------------------------------------------------------------

TEST(ExpAYSumDialog, DayTreeVariablesAndRun) {
  ExportsSession s;
  ScriptedWizardUI ui;
  vix::test::TempDir dir;
  auto store = std::make_shared<vix::lib::TSetupStore>();
  store->SetDynArray<std::int32_t>(QStringLiteral("SumID"), {8, 999});
  TExpAYSumModel m(Env(s, ui, AllRights(), vix::NoDate, QDate(2024, 3, 15)), store);
  EXPECT_EQ(m.Caption(), "Ekspordi allüksuste päeva summad");
  EXPECT_EQ(m.PageHelp(0), "Palun vali kuupäev ja allüksused mille andmeid soovid eksportida.");
  EXPECT_EQ(m.PageHelp(1), "Palun vali summad mille andmeid soovid eksportida.");
  // Yesterday, its top-level subunit with every descendant, all checked.
  EXPECT_EQ(m.Day(), March(14));
  EXPECT_EQ(m.DefaultFileName(), "20240314");
  ASSERT_EQ(m.Nodes().size(), 1u);
  const TAYNode& top = m.Nodes()[0];
  EXPECT_EQ(top.Yksus->GetID(), 100);
  ASSERT_EQ(top.Children.size(), 2u);
  // 103 comes before 101, so the children are not in order of ID; their names, Kontor and Ladu,
  // are in order.
  EXPECT_EQ(top.Children[0].Yksus->GetID(), 103);
  EXPECT_EQ(top.Children[1].Yksus->GetID(), 101);
  ASSERT_EQ(top.Children[1].Children.size(), 1u);
  EXPECT_TRUE(top.Checked && top.Children[1].Children[0].Checked);

  // Complete with a day, a file and a checked subunit.
  EXPECT_FALSE(m.PageIsComplete(0));
  ui.questions.fileAnswers = {dir.file(QStringLiteral("paev.csv"))};
  m.BrowseFile();
  ASSERT_EQ(ui.questions.saveFiles.size(), 1u);
  EXPECT_EQ(ui.questions.saveFiles[0].Title, "Salvesta päeva summad faili");
  EXPECT_EQ(ui.questions.saveFiles[0].Selected, "CSV failid (*.csv)");
  EXPECT_EQ(ui.questions.saveFiles[0].DefaultSuffix, "csv");
  EXPECT_EQ(ui.questions.saveFiles[0].FileName, "20240314");
  EXPECT_TRUE(m.PageIsComplete(0));
  m.SetAllChecked(false);
  EXPECT_FALSE(m.PageIsComplete(0));
  // The path holds a child index for each depth: {0, 1} is the second child of the only top node,
  // Ladu (101).
  m.SetChecked({0, 1}, true);
  EXPECT_TRUE(m.PageIsComplete(0));
  m.SetDay(vix::NoDate);
  EXPECT_TRUE(m.Nodes().empty());
  m.SetDay(March(7));
  ASSERT_EQ(m.Nodes().size(), 1u);

  // The variables counting the schedule's minutes by name; the remembered one ticked, the
  // remembered one no longer offered ignored.
  m.PageShown(1, true);
  QStringList offered;
  for (const TAYSumma& summa : m.Summad())
    offered << summa.Variable->Name() + (summa.Checked ? QStringLiteral(" +") : QString());
  EXPECT_EQ(offered, (QStringList{"Puhkused", "Riigipühade tunnid +", "Töötunnid"}));
  // The one ticked variable is taken away, so both the page and Finish have to refuse.
  m.SetSummaChecked(1, false);
  EXPECT_FALSE(m.PageIsComplete(1));
  EXPECT_FALSE(m.Finish());
  EXPECT_EQ(ui.questions.errors, QStringList{"Palun vali summad mida soovid importida!"});

  // Only Ladu and Riiul checked, Töötunnid chosen; a cancel first.
  m.SetAllChecked(false);
  m.SetChecked({0, 1}, true);
  // {0, 1, 0} is Riiul (102). Kontor (103) stays unchecked, which keeps contract 906 and its 30
  // minutes out of the file.
  m.SetChecked({0, 1, 0}, true);
  m.SetSummaChecked(2, true);
  // The first run is cancelled after one poll; the same model then runs again with its choices
  // kept.
  ui.cancelAfterPolls = 1;
  EXPECT_FALSE(m.Finish());
  EXPECT_EQ(ui.questions.messages, QStringList{"Summade salvestamine katkestati!"});
  EXPECT_TRUE(FileEntries(dir).isEmpty());
  ASSERT_TRUE(m.Finish());
  // On 7 March item 928 (60 minutes) names no subunit and falls to 101 from annex 910, item 926
  // (90) names 102 itself, and item 929 (120) gets 102 from annex 916. A code is written where
  // there is one and the name otherwise: AY1 but Riiul, A1 but Beeta. The analytics of one item
  // are joined by ^, and items of one subunit with different analytics stay on separate lines.
  EXPECT_EQ(ReadFile(dir.file(QStringLiteral("paev.csv"))), QByteArray("\"AY1\",\"TooH\",\"\",\"60\"\r\n"
                                                                       "\"Riiul\",\"TooH\",\"A1^Beeta\",\"90\"\r\n"
                                                                       "\"Riiul\",\"TooH\",\"Beeta\",\"120\"\r\n"));
  // The choice replaces the remembered list: 1 is Töötunnid, and neither 8 nor 999 is kept.
  EXPECT_EQ(store->GetDynArray<std::int32_t>(QStringLiteral("SumID")), std::vector<std::int32_t>{1});
}

// -- Struktueeritud töötunnid ----------------------------------------------------------------

struct Struct {
  ExportsSession s;
  ScriptedWizardUI ui;
  TUserRights rights;
  vix::test::TempDir dir;
  std::unique_ptr<TExportTooHStructWizardModel> w;
  // `rights` is set before the body runs, since the model is built there from the member and not
  // from the parameter.
  explicit Struct(TUserRights r = AllRights(), vix::TIntDate lock = vix::NoDate) : rights(r) {
    // In April 2024 the only item of person 800 is 931, 90 minutes on 2 April, which keeps the
    // expected file short enough to trace by hand.
    w = std::make_unique<TExportTooHStructWizardModel>(
        Env(s, ui, rights, lock), GetBOOf<TBOFilter>(*s.dm, SaveCodeFilter(s, QStringLiteral("MM1"))),
        vix::lib::EncodeDate(2024, 4, 1), vix::lib::EncodeDate(2024, 4, 30));
  }
};

TEST(ExportTooHStructWizard, LevelsByTheRolesFields) {
  Struct all;
  QStringList names;
  for (TGrAnalyytikaItem level : all.w->OfferedLevels()) names << AnalyysLevelCaption(level);
  EXPECT_EQ(names, (QStringList{"Sisestatud allüksus", "Allüksus", "Tasuliik", "Tegevus", "Nädalapäev",
                                "Analüütika klassid", "Analüütika klass", "Analüütika", "Analüütika kood"}));
  // Without rights the two subunit levels drop out; the other seven are offered all the same.
  Struct none(NoRights());
  names.clear();
  for (TGrAnalyytikaItem level : none.w->OfferedLevels()) names << AnalyysLevelCaption(level);
  EXPECT_EQ(names, (QStringList{"Tasuliik", "Tegevus", "Nädalapäev", "Analüütika klassid", "Analüütika klass",
                                "Analüütika", "Analüütika kood"}));
  // The chooser gets the offered levels and the current order; its answer is kept.
  std::vector<bool> candidates;
  none.ui.pickOrdered = [&](const std::vector<bool>& c, std::vector<std::uint8_t>& ordered, const QStringList&) {
    candidates = c;
    // gaiKuluYksus is answered although it was not offered; LevelsText below shows that the model
    // drops it and keeps the order of the rest.
    ordered = {gaiTasuliik, gaiKuluYksus, gaiNadalapaev};
    return true;
  };
  // The call fills `candidates`, which is indexed by level and empty until then.
  none.w->ChooseLevels();
  EXPECT_FALSE(candidates[gaiAllyksus] || candidates[gaiKuluYksus] || candidates[gaiNone]);
  EXPECT_TRUE(candidates[gaiTasuliik] && candidates[gaiAnalKood]);
  EXPECT_EQ(none.w->LevelsText(), "Tasuliik » Nädalapäev");
}

TEST(ExportTooHStructWizard, PagesConfirmationAndRun) {
  // The lock lies on the last day of the range, so all of it is locked.
  Struct t(AllRights(), vix::lib::EncodeDate(2024, 4, 30));
  TExportTooHStructWizardModel& w = *t.w;
  EXPECT_EQ(w.Caption(), "Ekspordi struktureeritud töötunnid");
  EXPECT_EQ(w.PageHelp(wpSetup, "OK", "Tühista"),
            "Palun vali kuupäevade vahemik mille andmed soovid eksportida ning sisesta faili nimi kuhu need "
            "salvestada. Edasi saab minna, kui NIMI või KOOD on märgitud.");
  EXPECT_EQ(w.PageHelp(wpItems, "OK", "Tühista"),
            "Palun vali töölepingud mille töötundide struktuuri soovid eksportida.");
  EXPECT_EQ(TExportTooHStructWizardModel::KomaItems(), (QStringList{"koma \",\"", "punkt \".\""}));
  EXPECT_EQ(CodePageItems(),
            (QStringList{"Süsteemi vaikimisi ANSI kodeering", "UTF8", "ANSI Latin 1; Western European (Windows 1252)",
                         "ANSI Baltic; Baltic (Windows 1257)", "ISO 8859-13; Estonian"}));
  EXPECT_EQ(w.KomaIndex(), 0);  // the Estonian decimal comma
  // -1 with an empty text means that no code page is chosen; the page can be complete all the
  // same.
  EXPECT_EQ(w.EncodingIndex(), -1);
  EXPECT_TRUE(w.EncodingText().isEmpty());

  // Complete with a file, a level, a separator and a box.
  EXPECT_FALSE(w.PageIsComplete(wpSetup));
  t.ui.questions.fileAnswers = {t.dir.file(QStringLiteral("202404.csv"))};
  w.BrowseFile();
  EXPECT_EQ(t.ui.questions.saveFiles.at(0).Title, "Salvesta tundide summad faili");
  EXPECT_EQ(t.ui.questions.saveFiles.at(0).Selected, "CSV failid (*.csv)");
  EXPECT_EQ(t.ui.questions.saveFiles.at(0).FileName, "202404");
  w.SetLevels({gaiKuluYksus, gaiTasuliik});
  EXPECT_EQ(w.LevelsText(), "Allüksus » Tasuliik");
  // File, levels and the default separator are there, but neither the name nor the code box is
  // ticked.
  EXPECT_FALSE(w.PageIsComplete(wpSetup));
  w.SetKood(true);
  EXPECT_TRUE(w.PageIsComplete(wpSetup));
  w.SetKomaIndex(-1);
  EXPECT_FALSE(w.PageIsComplete(wpSetup));
  EXPECT_FALSE(w.PageLeaving(wpSetup, true));
  w.SetKomaIndex(1);
  w.SetNimi(true);
  // A locked range is left: the export reads.
  ASSERT_TRUE(w.PageLeaving(wpSetup, true));
  EXPECT_EQ(w.Koma(), u'.');
  // With both boxes ticked the code goes in brackets before the name: P1 and Põhipalk give "(P1)
  // Põhipalk".
  EXPECT_EQ(w.LevelFormat(), "(%0:s) %1:s");

  w.PageShown(wpItems, true);
  w.SetAllChecked(true);
  w.PageShown(wpConfirm, true);
  EXPECT_EQ(w.ConfirmText(), QStringLiteral("Valitud 1 töölepingu struktureeritud töötunnid vahemikus 01.04.2024 "
                                            "kuni 30.04.2024 salvestatakse faili ") +
                                 t.dir.file(QStringLiteral("202404.csv")));

  // A typed code page that is not one of the program's: an error, no file.
  w.SetEncoding(-1, QStringLiteral("1251"));
  // Index -1 stands for a typed text, here 1251, which is refused before any file is made.
  EXPECT_FALSE(w.Finish());
  EXPECT_EQ(t.ui.questions.errors, QStringList{"Kodeering \"1251\" ei ole toetatud"});
  EXPECT_TRUE(FileEntries(t.dir).isEmpty());
  w.SetEncoding(1, QStringLiteral("UTF8"));
  ASSERT_TRUE(w.Finish());
  EXPECT_EQ(t.ui.questions.beeps, 1);
  // Item 931 lasts 90 minutes, hence 1.50 with the point chosen above. Its own subunit 101 counts,
  // not 102 from annex 911, and its pay type is 120 (P1). The first three bytes are the UTF-8 byte
  // order mark, and the last column is headed by the person.
  EXPECT_EQ(ReadFile(t.dir.file(QStringLiteral("202404.csv"))),
            QByteArray("\xEF\xBB\xBF\"Allüksus\";\"Tasuliik\";\"Mari Maasikas\"\r\n"
                       "\"(AY1) Ladu\";\"(P1) Põhipalk\";\"1.50\"\r\n"));
}

// -- A month without rows --------------------------------------------------------------------

// Each export over a month (a day) without rows: the monthly-sums file is still a whole
// document (its header, no person, the registers); the day sums, whose text has no header,
// say that there is nothing to export and write no file (a file of that name stays as it
// was); the structured hours write their header, which names the columns, without rows.
TEST(ExportWizards, AMonthWithoutRows) {
  {
    KuuSum k;
    TExportKuuSumWizardModel& w = *k.w;
    // The earliest contracts of the seed start on 1 January 2024, so December 2023 has no annex.
    w.SetAasta(2023);
    w.SetKuu(12);
    const QString file = k.dir.file(QStringLiteral("kuu.xml"));
    w.SetFileName(file);
    w.PageShown(wpConfirm, true);
    EXPECT_TRUE(w.Annexes().empty());
    EXPECT_EQ(w.ConfirmText(),
              QStringLiteral("Salvesta 0 töölepingulisa 2023 detsember summad faili \"") + file + u'"');
    ASSERT_TRUE(w.Finish());
    const QString xml = Masked(QString::fromUtf8(ReadFile(file)));
    EXPECT_TRUE(
        xml.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><kuu_summad><info><ver>2</ver>")))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<periood><aasta>2023</aasta><kuu>12</kuu></periood>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("</info><personal></personal><registrid>")));
    EXPECT_TRUE(xml.endsWith(QStringLiteral("</registrid></kuu_summad>")));
    // Reads to the end, since matching pieces of the text would not show a tag left open or a bad
    // escape.
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) reader.readNext();
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(k.ui.questions.beeps, 1);
  }
  {
    ExportsSession s;
    ScriptedWizardUI ui;
    vix::test::TempDir dir;
    // Today is 11 December, so the model proposes the 10th; without a store there are no
    // remembered variables.
    TExpAYSumModel m(Env(s, ui, AllRights(), vix::NoDate, QDate(2023, 12, 11)), nullptr);
    const QString file = dir.file(QStringLiteral("20231210.csv"));
    m.SetFileName(file);
    ASSERT_TRUE(m.PageIsComplete(0));
    m.PageShown(1, true);
    // All variables are ticked, so the empty result comes from the day and not from the choice.
    for (int i = 0; i < int(m.Summad().size()); ++i) m.SetSummaChecked(i, true);
    for (bool existing : {false, true}) {
      if (existing) {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("vana");
      }
      ui.questions.messages.clear();
      EXPECT_FALSE(m.Finish());
      EXPECT_EQ(ui.questions.messages, QStringList{TExpAYSumModel::NothingToExportText()});
      EXPECT_EQ(ReadFile(file), existing ? QByteArray("vana") : QByteArray("<none>"));
      EXPECT_EQ(FileEntries(dir).size(), existing ? 1 : 0);
    }
    EXPECT_EQ(TExpAYSumModel::NothingToExportText(),
              "Valitud allüksustel ei ole valitud päeval ühtegi nullist erinevat summat: eksportida ei ole midagi. "
              "Faili ei salvestatud.");
  }
  {
    Struct t;
    TExportTooHStructWizardModel& w = *t.w;
    // Annex 911 has no end date, so contract 900 can still be ticked in May and gives the column
    // heading below, though it has no items then.
    w.SetAlates(vix::lib::EncodeDate(2024, 5, 1));
    w.SetKuni(vix::lib::EncodeDate(2024, 5, 31));
    const QString file = t.dir.file(QStringLiteral("202405.csv"));
    w.SetFileName(file);
    w.SetLevels({gaiKuluYksus});
    w.SetKood(true);
    w.SetEncoding(1, QStringLiteral("UTF8"));
    ASSERT_TRUE(w.PageLeaving(wpSetup, true));
    w.PageShown(wpItems, true);
    w.SetAllChecked(true);
    w.PageShown(wpConfirm, true);
    ASSERT_TRUE(w.Finish());
    // One level was chosen, so one heading stands before the person's, and no row follows.
    EXPECT_EQ(ReadFile(file), QByteArray("\xEF\xBB\xBF\"Allüksus\";\"Mari Maasikas\"\r\n"));
  }
}

}  // namespace
}  // namespace qor::test
