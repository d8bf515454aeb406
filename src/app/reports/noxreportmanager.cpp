/*
 * Ties the report framework to this program: it resolves the names reports use, builds the engine
 * for a report kind, moves the parameter window's choices into the query filter and lists the
 * reports of the user's role. The constructor prepares the query-unit factory and the "QOR"
 * driver, and CreateEngine passes both to each script engine. Such an engine holds a pointer to
 * databases_, so the manager must outlive it.
 */
#include "reports/noxreportmanager.h"

#include "lib/exception.h"
#include "lib/fnc.h"
#include "model/boreport.h"
#include "model/sysbo.h"
#include "model/tootajatefilter.h"
#include "opf/dm.h"
#include "opf/firebird/fbdm.h"
#include "opf/guid.h"
#include "opf/persistentbo.h"
#include "rep/dwsquery.h"
#include "rep/paramwindow.h"
#include "rep/querydata.h"
#include "rep/texts.h"
#include "reports/pdfreportclasses.h"
#include "reports/reportnames.h"

namespace qor {

using namespace vix::opf;
using namespace vix::rep;

namespace {

// The framework's "VIX.Query" alone: objects of every class are plain TBaseBO objects.
class TPlainQueryUnit final : public TdwsVIXQueryUnit {
 public:
  using TdwsVIXQueryUnit::TdwsVIXQueryUnit;
  QString ScriptClassName(int) const override { return {}; }
};

}  // namespace

TVIXNOXReportManager::TVIXNOXReportManager(std::shared_ptr<vix::opf::IOPF> dataManager)
    : TVIXReportManager(std::move(dataManager)),
      queryUnit_([](std::shared_ptr<IOPF> dm) { return std::make_unique<TPlainQueryUnit>(std::move(dm)); }) {
  // A virtual call from a base constructor would not reach this override, so the classes are set
  // here, once the base part exists.
  SetBOClasses();
  // The cast sits inside the callback, so a manager over another kind of data manager can still be
  // built; the exception comes only when the driver is asked for its attachment.
  databases_.Register(QStringLiteral("QOR"), [this]() -> vix::fb::Attachment& {
    auto* db = dynamic_cast<vix::opf::TOPFDMFireBirdUIB*>(SharedDataManager().get());
    if (!db) throw vix::Exception(QStringLiteral("database driver \"QOR\" needs the program's database"));
    return db->GetDatabase();
  });
}

void TVIXNOXReportManager::SetBOClasses() {
  CategoryClass = &TBONOXReportCategory::StaticClass();
  ReportClass = &TBONOXReport::StaticClass();
  ItemClass = &TBONOXReportItem::StaticClass();
}

TGUID TVIXNOXReportManager::BOClassGUIDByName(const QString& name) {
  return BOClassGUID(BOKindClassID(name).value_or(-1));
}

TVariant TVIXNOXReportManager::HandleValue(const QString& name) {
  // The optionals are tested for presence, not for their value, so an id of 0 still counts as
  // found.
  if (const std::optional<int> id = CalcHandleID(name)) return TVariant(std::int32_t{*id});
  if (const std::optional<int> id = BOKindClassID(name)) return TVariant(std::int32_t{*id});
  return TVariant::Null();
}

std::unique_ptr<TBaseReportEngine> TVIXNOXReportManager::CreateEngine(TReportEngine kind) {
  if (kind == reDWS) {
    auto engine = std::make_unique<TBaseDWSReportEngine>(this, SharedDataManager(), queryUnit_);
    engine->Databases = &databases_;
    // Without setup record 1 the engine keeps its own memory limit.
    if (auto setup = vix::opf::GetBOOf<TBOSysSetup>(DataManager(), 1))
      engine->MemoryLimitMB = setup->GetReportMemoryMB();
    return engine;
  }
  if (kind == rePDF) return std::make_unique<TVIXNOXPDFReportEngine>(this, SharedDataManager());
  return TVIXReportManager::CreateEngine(kind);
}

void TVIXNOXReportManager::ApplyDialogQuery(TBOReport&, TQueryData& queryData) {
  if (!queryData.ParamWindow) return;
  const IReportParamWindow& window = *queryData.ParamWindow;
  // With a window, its filter replaces the one in queryData, even when the window has none;
  // without a window the existing filter stays.
  queryData.Filter = window.Filter();
  if (!queryData.Filter) return;
  IFilter& filter = *queryData.Filter;
  const TGUID filterClass = filter.GetBOClass();
  if (window.PeriodFilterActive()) {
    const int classID = BOClassIDOfGUID(filterClass);
    auto* employees = dynamic_cast<TTootajateFilterCore*>(&filter);
    // An active period the filter cannot take raises an error instead of being dropped, as the
    // report would otherwise cover other dates than those chosen.
    if ((classID != 1 && classID != 2 && classID != 3) || !employees)
      throw vix::Exception(DateFilterClassText(GUIDToString(filterClass)));
    employees->SetPeriod(window.PeriodStart(), window.PeriodEnd());
  }
  for (const QString& element : vix::lib::SplitCommaText(window.OrderBy())) {
    // Only the first dot separates class from property: "VIX_BO_X.A.B" gives class "VIX_BO_X" and
    // property "A.B".
    const qsizetype dot = element.indexOf(u'.');
    if (dot < 0)
      filter.AddOrderBy(filterClass, element, false);
    else
      filter.AddOrderBy(BOClassGUIDByName(element.left(dot)), element.mid(dot + 1), false);
  }
}

std::optional<std::vector<vix::TBOID>> TVIXNOXReportManager::AllowedReports() {
  const auto user = std::dynamic_pointer_cast<TSysBOSysUser>(DataManager().GetCurrentUser());
  if (!user) return std::nullopt;
  const auto role = std::dynamic_pointer_cast<TBOSysUserRole>(user->Role());
  if (!role) return std::nullopt;
  const IAnyBOList reports = role->GetReports();
  // A role without reports gives an empty list, which is a different answer from nullopt.
  std::vector<vix::TBOID> ids;
  ids.reserve(reports->GetCount());
  for (int i = 0; i < reports->GetCount(); ++i) ids.push_back(IdOf(reports->GetItem(i)));
  return ids;
}

}  // namespace qor
