#pragma once
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "opf/bo.h"
#include "opf/bolist.h"
#include "opf/dm.h"

// The role-reports dialog ("Rolli aruanded") without its window: which roles may run which
// reports. The subject is a role (the rows are the dialog's reports) or a report (the rows
// are every role); a row is ticked when the role's report list holds the report.
namespace qor {

class TDataMngrFireBirdUIB;

// The kinds of subject, in the order of the dialog's CBObj.
enum class TRoleReportsKind { Roll, Aruanne };

class TRoleReportsState {
 public:
  // A column of the tree: its caption and width in pixels (0: the column sizes itself).
  struct TColumn {
    QString Caption;
    int Width = 0;
  };

  // Reads every role of the data manager (the program's; another raises vix::Exception).
  // `reports`: the dialog's reports; nullptr: every report ordered by Name, read by Show. The
  // kind starts as Roll, without a subject.
  TRoleReportsState(const std::shared_ptr<vix::opf::IOPF>& dm, vix::opf::IAnyBOList reports);

  // Showing the dialog: reads every report when none was given; exactly one report makes
  // the kind Aruanne with that report as the subject.
  void Show();

  // "Roll", "Aruanne".
  static QStringList KindCaptions();
  TRoleReportsKind Kind() const { return kind_; }
  // Another kind clears the subject and the rows and rebuilds the columns (the window then
  // opens the picker); the same kind changes nothing.
  void SetKind(TRoleReportsKind kind);
  // What the subject's picker offers: every role (Roll), the dialog's reports (Aruanne).
  vix::opf::IAnyBOList PickList() const;
  vix::opf::IBaseBO Subject() const { return subject_; }
  // The subject's name; empty without one.
  QString SubjectText() const;
  // Makes `subject` (a role for Roll, a report for Aruanne; nullptr: none) the subject and
  // refills the rows in the current sort order.
  void SetSubject(const vix::opf::IBaseBO& subject);

  // Roll: "Aruanne" (sizing itself) and "Kategooria" (100); Aruanne: "Roll".
  std::vector<TColumn> Columns() const;
  // The rows; none without a subject.
  int RowCount() const { return static_cast<int>(rows_.size()); }
  vix::opf::IBaseBO RowObject(int row) const;
  // A cell's text: the report's name or its category's, the role's name.
  QString Text(int row, int column) const;
  // True when the row's role holds the row's report.
  bool Checked(int row) const;
  // Ticking adds the report to the role's report list (when it is not there), unticking
  // removes it (SetReports: the role is marked changed).
  void SetChecked(int row, bool checked);

  // A header click: sorts by the column, ascending; the sort column again reverses the
  // direction. Cells compare as texts without regard to case.
  void SortBy(int column);
  int SortColumn() const { return sortColumn_; }
  bool SortDescending() const { return descending_; }

  // OK: writes every role's report list (the system command sckSetRoleReports with every
  // role). Database errors pass on; the roles keep their changes.
  void Ok();
  // Cancel: every role reads its data again, dropping the changes.
  void Cancel();

 private:
  void Fill();
  void Sort();
  // The role and the report a row stands for.
  std::pair<vix::opf::IBaseBO, vix::opf::IBaseBO> RoleAndReport(int row) const;

  std::shared_ptr<TDataMngrFireBirdUIB> dm_;
  vix::opf::IAnyBOList roles_;
  vix::opf::IAnyBOList reports_;
  TRoleReportsKind kind_ = TRoleReportsKind::Roll;
  vix::opf::IBaseBO subject_;
  std::vector<vix::opf::IBaseBO> rows_;
  int sortColumn_ = -1;
  bool descending_ = false;
};

}  // namespace qor
