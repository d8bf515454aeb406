#include "rep/mngr.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include "lib/exception.h"
#include "lib/initext.h"
#include "opf/dm.h"
#include "opf/filter.h"
#include "opf/progress.h"
#include "opf/questions.h"
#include "rep/texts.h"

namespace vix::rep {

using namespace vix::opf;
using vix::lib::TArchiveFormat;
using vix::lib::TIniText;
using vix::lib::TMemoryArchive;

namespace {

const QString kReport = QStringLiteral("report");
const QString kUses = QStringLiteral("uses");

// The extension of a plain file name with its ".", lower case; empty without one.
QString ExtensionOf(const QString& name) {
  const qsizetype dot = name.lastIndexOf(u'.');
  return dot < 0 ? QString() : name.mid(dot).toLower();
}

bool IsItemFile(const QString& name) {
  const QString ext = ExtensionOf(name);
  return ext == u".css" || ext == u".js" || ext == u".dws" || ext == u".pas";
}

}  // namespace

bool IsPlainFileName(const QString& name) {
  if (name.isEmpty() || name == u"." || name == u"..") return false;
  for (const QChar c : name)
    if (c == u'/' || c == u'\\' || c == u':' || c == QChar(0)) return false;
  return true;
}

TVIXReportManager::TVIXReportManager(std::shared_ptr<IOPF> dataManager) : dataManager_(std::move(dataManager)) {
  if (!dataManager_) throw vix::Exception(QStringLiteral("TVIXReportManager: no data manager"));
}

TVIXReportManager::~TVIXReportManager() {
  for (const QString& file : tempFiles_) QFile::remove(file);
}

IBaseBO TVIXReportManager::FindOrCreateNamed(const TBOClass* cls, const QString& name) {
  if (!cls) throw vix::Exception(QStringLiteral("TVIXReportManager: the catalogue classes are not set"));
  if (name.isEmpty()) return nullptr;
  const TGUID guid = cls->GUID();
  IFilterPtr filter = dataManager_->CreateFilterFor(guid);
  filter->GetRoot()->AddTermAND(guid, QStringLiteral("Name"), ftoEq, TVariant(name));
  filter->AddOrderBy(guid, QStringLiteral("ID"), false);
  const IAnyBOList found = filter->Execute();
  if (found && found->GetCount() > 0) return found->GetItem(0);
  IBaseBO bo;
  dataManager_->NewBO(guid, bo);
  if (auto named = std::dynamic_pointer_cast<TBaseNamedBO>(bo)) named->Name.Set(name);
  return bo;
}

std::shared_ptr<TBOReportCategory> TVIXReportManager::FindOrCreateCategory(const QString& name) {
  return std::dynamic_pointer_cast<TBOReportCategory>(FindOrCreateNamed(CategoryClass, name));
}

std::shared_ptr<TBOReportItem> TVIXReportManager::FindOrCreateItem(const QString& name) {
  return std::dynamic_pointer_cast<TBOReportItem>(FindOrCreateNamed(ItemClass, name));
}

TRegisteredReport TVIXReportManager::FindOrCreateReport(TBOID id, const QString& name) {
  if (!ReportClass) throw vix::Exception(QStringLiteral("TVIXReportManager: the catalogue classes are not set"));
  if (id == 0 && name.isEmpty()) throw vix::Exception(ReportIdOrNameMissingText());
  if (id == 0) {
    TRegisteredReport result{std::dynamic_pointer_cast<TBOReport>(FindOrCreateNamed(ReportClass, name)), false};
    result.Created = result.Report && result.Report->GetID() == 0;
    return result;
  }
  const TGUID guid = ReportClass->GUID();
  IFilterPtr filter = dataManager_->CreateFilterFor(guid);
  filter->GetRoot()->AddTermAND(guid, QStringLiteral("ID"), ftoEq, TVariant(std::int32_t{id}));
  const IAnyBOList found = filter->Execute();
  if (found && found->GetCount() > 0) return {std::dynamic_pointer_cast<TBOReport>(found->GetItem(0)), false};
  // No row of that identity: the object of the identity counts as loaded, so that the
  // changes mark it changed and the save inserts it under that identity.
  IBaseBO bo;
  dataManager_->GetBO(guid, id, bo);
  auto report = std::dynamic_pointer_cast<TBOReport>(bo);
  if (report && report->GetState() == boID) report->SetLoaded();
  return {report, true};
}

TRegisteredReport TVIXReportManager::RegisterReportIni(const QString& memberName, const TMemoryArchive& archive) {
  const std::optional<QByteArray> bytes = archive.Extract(memberName, Qt::CaseSensitive);
  if (!bytes) return {};
  const TIniText ini = TIniText::FromBytes(*bytes, vix::lib::ReportDefinitionRules);
  TRegisteredReport result = FindOrCreateReport(ini.ReadInteger(kReport, QStringLiteral("id"), 0),
                                                ini.ReadString(kReport, QStringLiteral("name")));
  TBOReport& report = *result.Report;
  report.Category.Set(FindOrCreateCategory(ini.ReadString(kReport, QStringLiteral("category"))));
  report.SetSetupData(*bytes);
  report.ClearItems();
  for (const QString& key : ini.Keys(kUses)) {
    if (!IsPlainFileName(key)) continue;
    const auto item = FindOrCreateItem(key);
    item->Flags.Set(ini.ReadInteger(kUses, key, 1));
    if (const std::optional<QByteArray> data = archive.Extract(key)) item->Data.Set(*data);
    report.AddItem(item);
  }
  report.Save();
  return result;
}

bool TVIXReportManager::StepAndStop(IProgressIndicator* progress) {
  if (!progress) return false;
  progress->Step();
  if (!progress->IsCancelled()) return false;
  const bool stop = !questions_ || questions_->Confirm(CancelRegistrationQuestion());
  progress->SetCancelled(stop);
  return stop;
}

void TVIXReportManager::RunPostScript(const TMemoryArchive& archive, IProgressIndicator* progress,
                                      TPostScriptRun script) {
  if (progress) progress->SetText(PostScriptRunningText());
  for (const QString& member : archive.Members()) {
    if (member.compare(QStringLiteral("postrrs.sql"), Qt::CaseInsensitive) != 0) continue;
    QByteArray text = archive.Extract(member, Qt::CaseSensitive).value_or(QByteArray());
    if (script == TPostScriptRun::AfterQuestion &&
        !(questions_ && questions_->Confirm(PostScriptQuestion(QString::fromUtf8(text))))) {
      if (progress) progress->SetText(PostScriptSkippedText());
      break;
    }
    QBuffer stream(&text);
    stream.open(QIODevice::ReadOnly);
    dataManager_->RunSQLScript(stream, nullptr);
    break;
  }
  if (progress) progress->Step();
}

IAnyBOList TVIXReportManager::RegisterReportsFromArchive(TArchiveFormat format, const QByteArray& bytes,
                                                         const QString& name, IProgressIndicator* progress,
                                                         TPostScriptRun script) {
  if (!ReportClass) throw vix::Exception(QStringLiteral("TVIXReportManager: the catalogue classes are not set"));
  IAnyBOList fresh = ReportClass->NewList();
  const TMemoryArchive archive(bytes, format, name);
  const QStringList& members = archive.Members();
  if (progress) progress->SetStepCount(2 * static_cast<int>(members.size()) + 1);

  for (const QString& member : members) {
    if (!IsPlainFileName(member)) {
      if (progress) progress->SetText(InvalidMemberNameText(member));
    } else {
      if (progress) progress->SetText(member);
      if (IsItemFile(member)) {
        const auto item = FindOrCreateItem(member);
        item->Data.Set(archive.Extract(member, Qt::CaseSensitive).value_or(QByteArray()));
        item->Save();
      }
    }
    if (StepAndStop(progress)) return nullptr;
  }

  for (const QString& member : members) {
    if (IsPlainFileName(member)) {
      if (progress) progress->SetText(member);
      TRegisteredReport registered;
      const QString ext = ExtensionOf(member);
      if (ext == u".ini") {
        registered = RegisterReportIni(member, archive);
      } else if (ext == u".vixrd") {
        const TMemoryArchive package(archive.Extract(member, Qt::CaseSensitive).value_or(QByteArray()),
                                     TArchiveFormat::Zip, member);
        for (const QString& inner : package.Members()) {
          if (!IsPlainFileName(inner) || ExtensionOf(inner) != u".ini") continue;
          registered = RegisterReportIni(inner, package);
          break;
        }
      }
      if (registered.Created) fresh->AddBO(registered.Report);
    }
    if (StepAndStop(progress)) return nullptr;
  }

  RunPostScript(archive, progress, script);
  if (progress) progress->SetText(RegisteredReportsText(fresh->GetCount()));
  return fresh;
}

IAnyBOList TVIXReportManager::RegisterReportsFromFile(const QString& fileName, IProgressIndicator* progress) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    throw vix::Exception(QStringLiteral("Cannot read file \"%1\": %2").arg(fileName, file.errorString()));
  const QByteArray bytes = file.readAll();
  file.close();
  TArchiveFormat format = TArchiveFormat::Any;
  if (QFileInfo(fileName).suffix().compare(QStringLiteral("vixrd"), Qt::CaseInsensitive) == 0) {
    format = TArchiveFormat::Zip;
  } else if (!TMemoryArchive::HasKnownFormat(bytes)) {
    if (!ReportClass) throw vix::Exception(QStringLiteral("TVIXReportManager: the catalogue classes are not set"));
    return ReportClass->NewList();
  }
  return RegisterReportsFromArchive(format, bytes, fileName, progress, TPostScriptRun::AfterQuestion);
}

}  // namespace vix::rep
