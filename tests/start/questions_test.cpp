// The prompts, file choosers and beep of the questions service without a window: what the
// test services record and answer, and what a service with nobody to ask answers.
#include <gtest/gtest.h>

#include "lib/exception.h"
#include "recordingui.h"
#include "start/consoleui.h"
#include "support/scriptedquestions.h"

namespace qor::test {
namespace {

vix::opf::TFileQuestion CsvQuestion() {
  vix::opf::TFileQuestion q;
  q.Title = QStringLiteral("Salvesta fail");
  q.Filter = QStringLiteral("CSV failid (*.csv);;Kõik failid (*)");
  q.Selected = QStringLiteral("CSV failid (*.csv)");
  q.DefaultSuffix = QStringLiteral("csv");
  q.FileName = QStringLiteral("/tmp/aruanne.csv");
  return q;
}

// The scripted questions keep every question as asked and answer in script order; a
// question beyond the script, or a chooser starting on an entry its filters lack, raises.
TEST(ScriptedQuestionsTest, RecordsAndAnswersInTurn) {
  ScriptedQuestions q;
  q.textAnswers = {QStringLiteral("Uus nimi"), std::nullopt};
  q.fileAnswers = {QStringLiteral("/tmp/a.csv"), QString(), QStringLiteral("/tmp/b.sql")};

  EXPECT_EQ(q.AskText(QStringLiteral("Nimi"), QStringLiteral("Sisesta nimi:"), QStringLiteral("Vana")),
            std::optional<QString>(QStringLiteral("Uus nimi")));
  EXPECT_EQ(q.AskText(QStringLiteral("Nimi"), QStringLiteral("Sisesta nimi:"), QString()), std::nullopt);
  EXPECT_EQ(q.textPrompts,
            (QStringList{QStringLiteral("Nimi|Sisesta nimi:|Vana"), QStringLiteral("Nimi|Sisesta nimi:|")}));

  auto save = CsvQuestion();
  EXPECT_EQ(q.ChooseSaveFile(save), QStringLiteral("/tmp/a.csv"));
  save.ConfirmOverwrite = false;
  EXPECT_EQ(q.ChooseSaveFile(save), QString());  // Cancel
  auto open = CsvQuestion();
  open.Title = QStringLiteral("Ava fail");
  EXPECT_EQ(q.ChooseOpenFile(open), QStringLiteral("/tmp/b.sql"));
  ASSERT_EQ(q.saveFiles.size(), 2u);
  EXPECT_TRUE(q.saveFiles[0].ConfirmOverwrite);
  EXPECT_FALSE(q.saveFiles[1].ConfirmOverwrite);
  EXPECT_EQ(q.saveFiles[0].DefaultSuffix, QStringLiteral("csv"));
  ASSERT_EQ(q.openFiles.size(), 1u);
  EXPECT_EQ(q.openFiles[0].Title, QStringLiteral("Ava fail"));

  q.Beep();
  q.Beep();
  EXPECT_EQ(q.beeps, 2);

  EXPECT_THROW(q.AskText(QStringLiteral("Nimi"), QString(), QString()), vix::Exception);
  EXPECT_THROW(q.ChooseOpenFile(open), vix::Exception);
  q.fileAnswers = {QStringLiteral("/tmp/c.csv")};
  auto wrong = CsvQuestion();
  wrong.Selected = QStringLiteral("SQL failid (*.sql)");
  EXPECT_THROW(q.ChooseSaveFile(wrong), vix::Exception);
}

// The recording UI writes each question as one call and answers Cancel past its script.
TEST(RecordingUITest, RecordsPromptsChoosersAndBeep) {
  RecordingUI ui;
  ui.TextAnswers = {QStringLiteral("Märts")};
  ui.FileAnswers = {QStringLiteral("/tmp/a.csv")};
  vix::opf::IUserQuestions& q = ui;
  EXPECT_EQ(q.AskText(QStringLiteral("Kuu"), QStringLiteral("Vali kuu:"), QStringLiteral("Jaanuar")),
            std::optional<QString>(QStringLiteral("Märts")));
  EXPECT_EQ(q.AskText(QStringLiteral("Kuu"), QStringLiteral("Vali kuu:"), QString()), std::nullopt);
  EXPECT_EQ(q.ChooseSaveFile(CsvQuestion()), QStringLiteral("/tmp/a.csv"));
  auto open = CsvQuestion();
  open.ConfirmOverwrite = false;
  EXPECT_EQ(q.ChooseOpenFile(open), QString());
  q.Beep();
  EXPECT_EQ(ui.Calls, (QStringList{
                          QStringLiteral("text:Kuu|Vali kuu:|Jaanuar"),
                          QStringLiteral("text:Kuu|Vali kuu:|"),
                          QStringLiteral("save:Salvesta fail|CSV failid (*.csv);;Kõik failid (*)|CSV failid "
                                         "(*.csv)|csv|/tmp/aruanne.csv|ask"),
                          QStringLiteral("open:Salvesta fail|CSV failid (*.csv);;Kõik failid (*)|CSV failid "
                                         "(*.csv)|csv|/tmp/aruanne.csv|replace"),
                          QStringLiteral("beep"),
                      }));
}

// Command mode has nobody to ask: the prompt and the choosers answer as Cancel.
TEST(ConsoleQuestionsTest, PromptsAndChoosersAnswerCancel) {
  TConsoleStartUI console;
  vix::opf::IUserQuestions& q = console;
  EXPECT_EQ(q.AskText(QStringLiteral("Nimi"), QStringLiteral("Sisesta nimi:"), QStringLiteral("Vana")), std::nullopt);
  EXPECT_EQ(q.ChooseSaveFile(CsvQuestion()), QString());
  EXPECT_EQ(q.ChooseOpenFile(CsvQuestion()), QString());
  q.Beep();
}

}  // namespace
}  // namespace qor::test
