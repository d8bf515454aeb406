/*
 * Runs one report definition against the test database and keeps what came out: the file's bytes,
 * the messages shown and the error text. A run is built from definition text, given values through
 * Param, and then either executed by the engine in Run or turned into a bare report object by
 * Make. Both go through Prepare, which settles the parameter values, swaps in the wanted role and
 * fills the query data. The free functions around it read definition files, list parameters as
 * text and build roles.
 */
#include "support/reportrun.h"

#include <QDir>
#include <QFile>

#include "lib/exception.h"
#include "model/boreport.h"
#include "model/sysbo.h"
#include "rep/param.h"
#include "reports/noxreportmanager.h"
#include "reports/pdfreportclasses.h"
#include "reports/qorpdfreport.h"
#include "reports/reportparams.h"
#include "support/reportdb.h"
#include "support/testdb.h"

namespace qor::test::report {

namespace {

// The engine's output road in a temporary folder: the file is written there, nothing is
// opened, the messages are kept.
class TempOutput final : public vix::rep::IReportOutput {
 public:
  explicit TempOutput(QStringList& messages) : messages_(messages) {}
  QString OutputFileName(const QString& extension) override { return dir.file(QStringLiteral("report.") + extension); }
  void AddTempFile(const QString&) override {}
  QString ViewerPath(const QString&) override { return {}; }
  void OpenReportFile(const QString& fileName, const QString&) override { opened = fileName; }
  void ShowMessage(const QString& text) override { messages_ << text; }

  vix::test::TempDir dir;
  QString opened;

 private:
  // A reference to the caller's list, so the messages are still there after this output is gone.
  QStringList& messages_;
};

}  // namespace

// The current user's role for a run, given back afterwards.
class ReportRun::RoleFor {
 public:
  // With no role or no current user nothing is swapped, and the destructor then leaves the user
  // alone.
  RoleFor(vix::opf::IOPF& dm, const std::shared_ptr<TBOSysUserRole>& role)
      : user_(std::dynamic_pointer_cast<TBOSysUser>(dm.GetCurrentUser())) {
    if (!role || !user_) return;
    before_ = user_->Role();
    user_->Role.Load(role);
    set_ = true;
  }
  ~RoleFor() {
    if (set_) user_->Role.Load(before_);
  }

 private:
  std::shared_ptr<TBOSysUser> user_;
  std::shared_ptr<TSysBOSysRole> before_;
  bool set_ = false;
};

QString NoDataMessage() {
  return QStringLiteral("Aruandes ei ole andmeid: valitud parameetritele vastavaid ridu ei leitud.");
}

bool SaveForReview(const QByteArray& bytes, const QString& name) {
  QFile file(qEnvironmentVariable("QOR_RENDER_DIR") + u'/' + name);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The search text includes the line break before the key, so the engine line counts only when it
// starts a line after the first.
QStringList PDFReportFiles() {
  QStringList files;
  const QDir folder(QStringLiteral(VIX_REPORTS_FOLDER));
  for (const QString& name : folder.entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name))
    if (ReportFolderFile(name).contains("\nengine=rePDF")) files << name;
  return files;
}

QStringList ParamLines(vix::rep::TBOReport& report) {
  QStringList lines;
  for (int i = 0; i < report.ParamCount(); ++i) {
    const vix::rep::TReportParameter& p = report.Params(i);
    // The arg call with several strings fills all places in one pass, so a "%1" inside a
    // parameter's value stays plain text.
    lines << QStringLiteral("%1 %2 %3 %4")
                 .arg(p.Name, vix::rep::RepEnumName(p.ParamType), vix::rep::RepEnumName(p.ReqKind),
                      repparam::Text(p.Value));
  }
  return lines;
}

QByteArray ReportFolderFile(const QString& name) {
  QFile file(QStringLiteral(VIX_REPORTS_FOLDER "/") + name);
  if (!file.open(QIODevice::ReadOnly)) throw vix::Exception(QStringLiteral("No report file ") + file.fileName());
  return file.readAll();
}

std::shared_ptr<TBOSysUserRole> NewRole(vix::opf::IOPF& dm, bool seesExtraPay,
                                        std::initializer_list<TToolepinguAndmevali> hidden) {
  vix::opf::IBaseBO bo;
  dm.NewBO(TBOSysUserRole::StaticClass().GUID(), bo);
  auto role = std::dynamic_pointer_cast<TBOSysUserRole>(bo);
  role->opf_URFlags.Load(seesExtraPay ? 1 << rfLisatasudeNagemine : 0);
  // Starts with bits 0 to 20 set, that is 21 fields, and takes the hidden ones out; an empty list
  // hides nothing.
  TToolepinguAndmevaljad fields((1U << 21) - 1);
  for (TToolepinguAndmevali field : hidden) fields.erase(field);
  role->SetTootajaValjad(fields);
  return role;
}

ReportRun::ReportRun(std::shared_ptr<TDataMngrFireBirdUIB> dm, const QByteArray& definition)
    : dm_(std::move(dm)), manager_(std::make_shared<TVIXNOXReportManager>(dm_)) {
  auto report = vix::opf::NewBOOf<TBONOXReport>(*dm_);
  report->SetSetupData(definition);
  definition_ = report;
  Window.Start = kMar1;
  Window.End = kMar31;
  Window.PeriodActive = true;
  Window.QueryName = QStringLiteral("Kõik");
  Window.Orientation = 1;
  Now = QDateTime(QDate(2016, 4, 1), QTime(10, 0));
}

// Defaulted here because RoleFor is complete only in this file, and deleting it needs the full
// type.
ReportRun::~ReportRun() = default;

ReportRun& ReportRun::Param(const QString& name, const vix::opf::TVariant& value) {
  values_[name] = value;
  return *this;
}

void ReportRun::Prepare() {
  // As the launch: the definition's defaults with their handles and kind names resolved,
  // then the window's values; a ticked-box parameter the run does not name is unticked.
  manager_->PrepareParamValues(*definition_);
  // Must follow PrepareParamValues, since given values replace the defaults. Linnuke of
  // AllParamTypes is Checked with default 7: unless Param names it, it ends as Null, not 7. A
  // given name that matches no parameter is ignored.
  for (int i = 0; i < definition_->ParamCount(); ++i) {
    vix::rep::TReportParameter& p = definition_->Params(i);
    const auto given = values_.find(p.Name);
    if (given != values_.end())
      p.Value = given->second;
    else if (p.ReqKind == vix::rep::TParamReqKind::Checked)
      p.Value = vix::opf::TVariant::Null();
  }
  // Made only once: a second RoleFor would record the swapped role as the earlier one, and
  // destroying the first would then undo the swap. A Role changed after the first Prepare
  // therefore has no effect.
  if (!role_) role_ = std::make_unique<RoleFor>(*dm_, Role);
  data_.DataManager = dm_.get();
  data_.Rows = Rows;
  // Window and Progress are passed by address, so this run must outlive any use of the data.
  data_.ParamWindow = &Window;
  data_.Progress = &Progress;
}

vix::rep::TQueryData& ReportRun::Data() { return data_; }

std::unique_ptr<vix::rep::TPDFReport> ReportRun::Make() {
  Prepare();
  bool ok = false;
  // A missing or non-numeric id becomes -1.
  const int id = definition_->ReadSetupString(QStringLiteral("report"), QStringLiteral("id")).trimmed().toInt(&ok);
  std::unique_ptr<vix::rep::TPDFReport> report = BuiltInPDFReports().Create(ok ? id : -1, definition_);
  const QDateTime now = Now;
  report->SetClock([now] { return now; });
  if (auto* qor = dynamic_cast<TQORPDFReport*>(report.get())) qor->AskFilterParams = AskFilterParams;
  return report;
}

bool ReportRun::Run() {
  Bytes.clear();
  Error.clear();
  Messages.clear();
  Prepare();
  TempOutput output(Messages);
  manager_->SetAskFilterParams(AskFilterParams);
  TVIXNOXPDFReportEngine engine(manager_.get(), dm_);
  engine.SetOutput(&output);
  const QDateTime now = Now;
  engine.SetClock([now] { return now; });
  try {
    engine.Run(definition_, data_);
  } catch (const vix::Exception& e) {
    Error = e.message();
    return false;
  }
  // Success without an opened file leaves Bytes empty; Messages may tell why.
  if (output.opened.isEmpty()) return true;
  QFile file(output.opened);
  if (!file.open(QIODevice::ReadOnly)) {
    Error = QStringLiteral("The report's file cannot be read: ") + output.opened;
    return false;
  }
  Bytes = file.readAll();
  return true;
}

}  // namespace qor::test::report
