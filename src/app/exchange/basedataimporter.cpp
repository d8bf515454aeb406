#include "exchange/basedataimporter.h"

#include <algorithm>
#include <cmath>

#include "dm/dm.h"
#include "dm/errors.h"
#include "lib/fnc.h"
#include "lib/intdate.h"
#include "lib/savefile.h"
#include "model/ids.h"
#include "model/personaldata.h"
#include "model/sysbo.h"
#include "opf/errors.h"
#include "opf/persistentbo.h"
#include "opf/progress.h"
#include "opf/validity.h"

namespace qor {

using vix::opf::IAnyBOList;
using vix::opf::IBaseBO;
using vix::opf::TGUID;

namespace {

bool IsQuote(QChar c) { return c == u'"' || c == u'\''; }

IAnyBOList NewAnyList() { return std::make_shared<vix::opf::TBOList>(vix::opf::IID_IBaseBO); }

// The control characters no imported text may hold: all but tab.
bool IsRefusedControl(QChar c) { return c.category() == QChar::Other_Control && c != u'\t'; }

}  // namespace

QString ImpFieldTypeName(TImpFieldType type) {
  switch (type) {
    case TImpFieldType::ftString:
      return QStringLiteral("String");
    case TImpFieldType::ftWord:
      return QStringLiteral("Word");
    case TImpFieldType::ftInteger:
      return QStringLiteral("Integer");
    case TImpFieldType::ftFloat:
      return QStringLiteral("Float");
    case TImpFieldType::ftCurrency:
      return QStringLiteral("Currency");
    case TImpFieldType::ftDate:
      return QStringLiteral("Date");
    case TImpFieldType::ftDateTime:
      return QStringLiteral("DateTime");
  }
  return QString();
}

TBaseDataImporter::TBaseDataImporter(std::shared_ptr<TDataMngrFireBirdUIB> dataManager)
    : dm_(std::move(dataManager)), imported_(NewAnyList()) {
  if (!dm_) throw vix::opf::EOPFError(QStringLiteral("Importijal puudub andmehaldur"));
}

TBaseDataImporter::~TBaseDataImporter() { RefreshImported(); }

void TBaseDataImporter::RefreshImported() noexcept {
  for (const IBaseBO& bo : imported_->Items()) {
    try {
      if (auto p = std::dynamic_pointer_cast<vix::opf::TBasePersistentBO>(bo)) p->Refresh();
    } catch (...) {
      // An object that cannot drop its fields keeps them; the rest are refreshed.
    }
  }
}

// -- Fields ------------------------------------------------------------------------------------

int TBaseDataImporter::AddField(const QString& name, bool required, TImpFieldType type, const QStringList& altNames) {
  fields_.push_back(TImpFieldData{name, type, required, altNames});
  std::vector<QString> folded{name.toCaseFolded()};
  for (const QString& alt : altNames) folded.push_back(alt.toCaseFolded());
  foldedNames_.push_back(std::move(folded));
  return FieldCount() - 1;
}

void TBaseDataImporter::MergeFields(const TBaseDataImporter& other) {
  for (const TImpFieldData& f : other.fields_) AddField(f.Name, f.Required, f.FieldType, f.AltNames);
}

int TBaseDataImporter::FindField(const QString& folded) const {
  for (size_t i = 0; i < foldedNames_.size(); ++i)
    for (const QString& name : foldedNames_[i])
      if (name == folded) return static_cast<int>(i);
  return -1;
}

int TBaseDataImporter::FieldIndex(const QString& name) const {
  const int found = FindField(name.toCaseFolded());
  if (found >= 0 || name.size() < 3 || !IsQuote(name.front()) || !IsQuote(name.back())) return found;
  return FindField(name.mid(1, name.size() - 2).toCaseFolded());
}

bool TBaseDataImporter::IsRequired(int index) const { return Field(index).Required; }

bool TBaseDataImporter::IsRequiredColumn(const TGUID& classGUID, const QString& propName) const {
  const vix::opf::IOPFBOMetadataPtr meta = dm_->GetMetadata(classGUID);
  return meta && meta->IsRequired(propName);
}

// -- Personal data the connected user's role hides --------------------------------------------

namespace {

// How a refusal names a property: all of them (partitive plural) and one (genitive).
struct TPersonalDataWords {
  const char* All;
  const char* One;
};

TPersonalDataWords WordsOf(int classID, const QString& property) {
  if (classID == cid::IBOTooleping) return {"uksekoode", "uksekoodi"};
  if (property == QLatin1String("Eesnimi")) return {"eesnimesid", "eesnime"};
  if (property == QLatin1String("Perenimi")) return {"perenimesid", "perenime"};
  if (property == QLatin1String("Isikukood")) return {"isikukoode", "isikukoodi"};
  return {"töötaja koode", "töötaja koodi"};
}

}  // namespace

QString TBaseDataImporter::HiddenDataRefusal(const std::function<bool(int)>& hasColumn) const {
  for (const TPersonalDataUse& use : PersonalDataUses()) {
    if (!hasColumn(use.Field) || !HiddenFromConnectedUser(use.ClassID, *dm_).contains(use.Property)) continue;
    const TPersonalDataWords words = WordsOf(use.ClassID, use.Property);
    const QString all = QString::fromUtf8(words.All);
    QString what;
    switch (use.Kind) {
      case TPersonalDataUse::Key:
        what = QString::fromUtf8(words.One) + QStringLiteral(" järgi ei saa importida.");
        break;
      case TPersonalDataUse::Write:
        what = all + QStringLiteral(" ei saa importida.");
        break;
      case TPersonalDataUse::Update:
        what = QStringLiteral("olemasolevate isikute andmeid ei saa uuendada.");
        break;
    }
    return QStringLiteral("Sinu roll ei luba näha ") + all + QStringLiteral(": ") + what;
  }
  return {};
}

QString TBaseDataImporter::HiddenDataRefusal(const TFieldArray& fields) const {
  return HiddenDataRefusal([&fields](int field) { return HasColumn(fields[field]); });
}

// -- Options -----------------------------------------------------------------------------------

void TBaseDataImporter::BuildOptions(TImportOptionPanel&, int& top, int) { top = 12; }

bool TBaseDataImporter::CanImport(TImportOptionPanel&) { return true; }

int TBaseDataImporter::CaptionWidth(const TImportOptionPanel& panel, const QString& caption) {
  return panel.Metrics().Width(caption) + 18;
}

TImportOption& TBaseDataImporter::AddOptionCombo(TImportOptionPanel& panel, int& top, std::function<void()> onChange,
                                                 const QString& items, const QString& caption, int labelWidth) {
  const TOptionMetrics& m = panel.Metrics();
  TImportOption option;
  option.Kind = TImportOptionKind::Combo;
  option.Caption = caption;
  option.Items = items.isEmpty() ? QStringList() : items.split(u',');
  option.OnChange = std::move(onChange);
  const int textWidth = m.Width(caption);
  option.Label.Top = top + 8;
  option.Label.Height = m.LabelHeight;
  option.Label.Width = textWidth;
  option.Label.Left = labelWidth < 0 ? 10 : labelWidth - 8 - textWidth;
  option.Control.Left = option.Label.Left + textWidth + 8;
  option.Control.Height = m.ComboHeight;
  option.Control.Top = option.Label.Top + (m.LabelHeight - m.ComboHeight) / 2;
  option.Control.Width = panel.Width() - 5 - option.Control.Left;
  option.AnchorRight = true;
  top += m.ComboHeight + 8;
  return panel.Add(std::move(option));
}

void TBaseDataImporter::ReadSetup(const QString& fileName) {
  setup_ = TImportSetup::Read(fileName);
  WriteSchemaIni(setup_->SrcPath(), setup_->SchemaLines());
}

// -- Rows --------------------------------------------------------------------------------------

TGUID TBaseDataImporter::ImportClass() const {
  if (imported_->GetCount() > 0) return imported_->GetItem(0)->GetClassGUID();
  return TGUID{0xFFFFFFFF, 0xFFFF, 0xFFFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
}

IAnyBOList TBaseDataImporter::ExtraList(int) const { return nullptr; }

void TBaseDataImporter::BeginImport() {
  RefreshImported();
  imported_ = NewAnyList();
  positions_.clear();
  selected_.clear();
  log_.clear();
  if (logOwner_) return;  // the owner's header
  AppendLog(Now().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
  for (int i = 0; i < FieldCount(); ++i)
    AppendLog(
        QStringLiteral("%1] %2: %3%4")
            .arg(i + 1)
            .arg(FieldName(i), ImpFieldTypeName(Field(i).FieldType), IsRequired(i) ? QStringLiteral(" !") : QString()));
}

QDateTime TBaseDataImporter::Now() const { return clock_ ? clock_() : QDateTime::currentDateTime(); }

void TBaseDataImporter::ImportSourceRow(const TFieldArray& fields, IBaseBO& bo) {
  bo = nullptr;
  for (int i = 0; i < FieldCount(); ++i) {
    const QString text = FieldText(fields[i]);
    QString refusal;
    if (const auto found = std::find_if(text.begin(), text.end(), IsRefusedControl); found != text.end())
      refusal =
          QStringLiteral("Välja \"%1\" tekstis on lubamatu juhtmärk (kood %2)").arg(FieldName(i)).arg(found->unicode());
    else if (const qsizetype at = vix::lib::LoneSurrogateAt(text); at >= 0)
      // UTF-8, the database's encoding, has no form for it: the row could not be stored.
      refusal =
          QStringLiteral("Välja \"%1\" tekstis on paaritu UTF-16 surrogaat (märk %2)").arg(FieldName(i)).arg(at + 1);
    if (refusal.isEmpty()) continue;
    LogRowError(refusal, fields);
    return;
  }
  ImportRow(fields, bo);
}

void TBaseDataImporter::EndImport() { selected_.assign(static_cast<size_t>(imported_->GetCount()), defaultSelection_); }

QString TBaseDataImporter::FieldText(const TImportField* field) {
  if (!field || field->IsNull()) return QString();
  const QString text = field->AsString();
  const QStringView trimmed = TrimBlanks(text);
  return trimmed.size() == text.size() ? text : trimmed.toString();
}

vix::TIntDate TBaseDataImporter::FieldDate(const TImportField* field) {
  if (!field || field->IsNull()) return vix::NoDate;
  const vix::TIntDate day = vix::lib::DateOf(field->AsDateTime());
  return day == 0 ? vix::NoDate : day;
}

void TBaseDataImporter::LogRowError(const QString& message, const TFieldArray& fields) {
  if (logOwner_) {
    logOwner_->LogRowError(message, fields);
    return;
  }
  QStringList values;
  for (int i = 0; i < FieldCount(); ++i) {
    const TImportField* field = fields[i];
    QString value = QStringLiteral("NIL");
    if (field) value = field->IsNull() ? QStringLiteral("NULL") : vix::lib::LoneSurrogatesReplaced(field->AsString());
    std::replace_if(value.begin(), value.end(), IsRefusedControl, QChar(QChar::ReplacementCharacter));
    values << value;
  }
  AppendLog(values.join(u';'));
  AppendLog(message);
}

bool TBaseDataImporter::NewImportObject(const TGUID& classGUID, IBaseBO& bo) {
  bo = nullptr;
  return dm_->NewBO(classGUID, bo) && bo;
}

bool TBaseDataImporter::ListIfValid(const IBaseBO& bo, const TFieldArray& fields) {
  vix::opf::IBOValidityInfoList errors;
  if (bo->IsValid(errors)) {
    AddImported(bo);
    return true;
  }
  LogInvalid(errors, fields);
  return false;
}

void TBaseDataImporter::LogInvalid(const vix::opf::IBOValidityInfoList& errors, const TFieldArray& fields) {
  QString text = errors ? errors->GetText() : QString();
  while (text.endsWith(u'\n') || text.endsWith(u'\r')) text.chop(1);
  LogRowError(text, fields);
}

void TBaseDataImporter::AddImported(const IBaseBO& bo) {
  if (!bo || positions_.count(bo.get()) > 0) return;
  positions_.emplace(bo.get(), imported_->GetCount());
  imported_->AddBO(bo);
}

void TBaseDataImporter::RemoveImported(const std::unordered_set<const vix::opf::TBaseBO*>& drop) {
  if (drop.empty()) return;
  const IAnyBOList kept = NewAnyList();
  positions_.clear();
  for (const IBaseBO& bo : imported_->Items()) {
    if (drop.count(bo.get()) > 0) continue;
    positions_.emplace(bo.get(), kept->GetCount());
    kept->AddBO(bo);
  }
  imported_ = kept;
  selected_.clear();
}

// -- Selection ---------------------------------------------------------------------------------

IAnyBOList TBaseDataImporter::SelectedItems() const {
  IAnyBOList out = NewAnyList();
  for (int i = 0; i < imported_->GetCount(); ++i)
    if (static_cast<size_t>(i) < selected_.size() ? selected_[static_cast<size_t>(i)] : defaultSelection_)
      out->AddBO(imported_->GetItem(i));
  return out;
}

bool TBaseDataImporter::IsSelected(const IBaseBO& bo) const {
  const auto found = positions_.find(bo.get());
  if (!bo || found == positions_.end())
    throw vix::opf::EBOListError(QStringLiteral("BO is not in the valid items list"));
  const auto i = static_cast<size_t>(found->second);
  return i < selected_.size() ? selected_[i] : defaultSelection_;
}

void TBaseDataImporter::SetSelected(const IBaseBO& bo, bool value) {
  const auto found = positions_.find(bo.get());
  if (!bo || found == positions_.end())
    throw vix::opf::EBOListError(QStringLiteral("BO is not in the valid items list"));
  if (selected_.size() < static_cast<size_t>(imported_->GetCount()))
    selected_.resize(static_cast<size_t>(imported_->GetCount()), defaultSelection_);
  selected_[static_cast<size_t>(found->second)] = value;
}

// -- Log and save ------------------------------------------------------------------------------

void TBaseDataImporter::AppendLog(const QString& text) {
  if (logOwner_) {
    logOwner_->AppendLog(text);
    return;
  }
  log_ += text;
  log_ += QStringLiteral("\r\n");
}

void TBaseDataImporter::SaveLog(const QString& fileName) const {
  if (const QString error = vix::lib::SaveFileBytes(fileName, log_.toUtf8()); !error.isEmpty())
    throw vix::Exception(QStringLiteral("Logifaili \"%1\" ei saa kirjutada: %2").arg(fileName, error));
}

bool TBaseDataImporter::SaveSelected(vix::opf::IProgressIndicator* progress) {
  if (progress) progress->SetText(QStringLiteral("Salvestan..."));
  // The command holds the importer only while it runs: a handle that owns nothing.
  const std::shared_ptr<IDataImporter> self(std::shared_ptr<IDataImporter>(), this);
  TSysCommandArgs results;
  try {
    dm_->ExecuteSysCommand(sckImport, {self}, progress, results);
  } catch (const EImportCancelled&) {
    return false;
  }
  return true;
}

std::shared_ptr<TBOSysSetup> TBaseDataImporter::SystemSetup() const {
  return std::dynamic_pointer_cast<TBOSysSetup>(dm_->GetSystemSetup());
}

}  // namespace qor
