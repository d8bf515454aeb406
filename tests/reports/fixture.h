#pragma once
// The test database of the report tests: the product's rows, a scratch table that report
// packages' scripts fill, and questions answered from a list.
#include <QStringList>
#include <deque>

#include "opf/questions.h"
#include "reports/noxreportmanager.h"
#include "support/archives.h"
#include "support/dmsession.h"
#include "support/testdb.h"

namespace qor::test {

vix::test::TestDatabase& Db();
using Session = SessionOn<Db>;

// The rows of TEST_Scratch (column X), in order, as "1,2".
QString ScratchRows();
// The first column of the first row of `sql` as bytes (a blob); empty for NULL or no row.
QByteArray QueryBytes(const QString& sql);

// Answers each question with the next given answer (No when none is left) and keeps the
// questions asked.
class Answers : public vix::opf::IUserQuestions {
 public:
  explicit Answers(std::initializer_list<bool> answers = {}) : answers_(answers) {}
  bool Confirm(const QString& text) override;
  void Message(const QString& text) override { asked << text; }
  void Error(const QString& text) override { asked << text; }

  QStringList asked;

 private:
  std::deque<bool> answers_;
};

// A report manager on a session's data manager with `answers` as its questions.
struct Manager {
  explicit Manager(Session& s, vix::opf::IUserQuestions* answers = nullptr)
      : rm(std::make_shared<TVIXNOXReportManager>(s.dm)) {
    rm->SetQuestions(answers);
  }
  TVIXNOXReportManager* operator->() { return rm.get(); }
  std::shared_ptr<TVIXNOXReportManager> rm;
};

// The members of a 7z archive written in memory.
QByteArray SevenZip(const vix::test::ArchiveMembers& members);
QByteArray Zip(const vix::test::ArchiveMembers& members);

}  // namespace qor::test
