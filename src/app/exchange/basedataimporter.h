#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "dm/dataimporter.h"
#include "exchange/importoptions.h"
#include "exchange/importsetup.h"
#include "exchange/importtable.h"
#include "lib/types.h"
#include "opf/bolist.h"
#include "opf/errors.h"
#include "opf/guid.h"

namespace vix::opf {
class IProgressIndicator;
}

// The importer framework: the fields that source columns are mapped to, the log, the
// objects the rows produced and their selection, the options, and the save of the
// selected objects through the data manager's import command.
namespace qor {

class TDataMngrFireBirdUIB;
class TBOSysSetup;

// The type of an importer field; only the log shows it.
enum class TImpFieldType : std::uint8_t { ftString, ftWord, ftInteger, ftFloat, ftCurrency, ftDate, ftDateTime };
// "String", "Word", "Integer", "Float", "Currency", "Date", "DateTime".
QString ImpFieldTypeName(TImpFieldType type);

// One importer field.
struct TImpFieldData {
  QString Name;  // shown, and the first name a column may carry
  TImpFieldType FieldType = TImpFieldType::ftString;
  bool Required = false;
  QStringList AltNames;  // further names a column may carry
};

// Personal data of persons or contracts (model/personaldata.h) that an import finds stored
// objects by (Key), writes into objects it may have found stored (Write), or writes into
// persons found stored when told to update them (Update), held in importer field `Field`.
struct TPersonalDataUse {
  enum TKind : std::uint8_t { Key, Write, Update };
  int ClassID = 0;   // persons or contracts
  QString Property;  // Eesnimi, Perenimi, Isikukood, Kood (the person's), Uksekood
  int Field = -1;
  TKind Kind = Key;
};

// One source column or none per importer field, in field order.
class TFieldArray {
 public:
  explicit TFieldArray(int count = 0) : fields_(static_cast<size_t>(count > 0 ? count : 0), nullptr) {}
  int Count() const { return static_cast<int>(fields_.size()); }
  // The column of field `index`; nullptr when none is mapped (also beyond Count()).
  const TImportField* operator[](int index) const {
    return index >= 0 && index < Count() ? fields_[static_cast<size_t>(index)] : nullptr;
  }
  void Set(int index, const TImportField* field) { fields_.at(static_cast<size_t>(index)) = field; }

 private:
  std::vector<const TImportField*> fields_;
};

// The base of every importer and the interface the command-line run and the wizard drive,
// in this order: ReadSetup; columns mapped with FieldIndex; BeginImport; ImportRow per
// row; EndImport; the selection changed; SaveSelected; SaveLog; released. BeginImport may
// run again (the wizard repeats the row pass); it first drops the previous pass's objects.
//
// As the save's view (IDataImporter) its main list is SelectedItems and its referenced
// lists are ExtraList(0 .. ExtraListCount() - 1), saved first.
//
// Row rule every importer keeps: an object a row made or changed is validated (ListIfValid):
// a valid one joins the imported list, an invalid one is logged with its validation text
// and left out; a found object the row leaves unchanged is answered but not listed, so it is
// not saved. Releasing the importer refreshes every listed object from the database, so that
// objects changed in memory but not saved return to their stored state.
class TBaseDataImporter : public IDataImporter {
 public:
  using TClock = std::function<QDateTime()>;

  explicit TBaseDataImporter(std::shared_ptr<TDataMngrFireBirdUIB> dataManager);
  TBaseDataImporter(const TBaseDataImporter&) = delete;
  TBaseDataImporter& operator=(const TBaseDataImporter&) = delete;
  ~TBaseDataImporter() override;

  // -- The save's view.
  vix::opf::TGUID GetClassGUID() const override { return ImportClass(); }
  vix::opf::IAnyBOList GetMainList() const override { return SelectedItems(); }
  int GetReferencedListCount() const override { return ExtraListCount(); }
  vix::opf::IAnyBOList GetReferencedList(int index) const override { return ExtraList(index); }

  // -- Fields.
  // The first field whose name or an alternative name equals `name` without regard to case
  // (Estonian letters folded); when none does and `name` has at least 3 characters with a
  // double or single quote at both ends, those are removed once and the search repeated;
  // else -1.
  int FieldIndex(const QString& name) const;
  int FieldCount() const { return static_cast<int>(fields_.size()); }
  QString FieldName(int index) const { return fields_.at(static_cast<size_t>(index)).Name; }
  const TImpFieldData& Field(int index) const { return fields_.at(static_cast<size_t>(index)); }
  // The field's required flag.
  virtual bool IsRequired(int index) const;

  // -- Options (importoptions.h).
  // The number of option controls; the base has none.
  virtual int HasOptions() const { return 0; }
  // Appends the importer's option descriptors to `panel` from `top` on; the base sets top
  // to 12 and adds nothing.
  virtual void BuildOptions(TImportOptionPanel& panel, int& top, int labelWidth);
  // Whether the options allow importing; the base: true.
  virtual bool CanImport(TImportOptionPanel& panel);
  // Reads the importer's [setup] keys of the setup file; the base reads the file (kept in
  // Setup()) and writes its [schema] lines into schema.ini (WriteSchemaIni with `src`).
  virtual void ReadSetup(const QString& fileName);

  // -- Personal data the connected user's role hides (model/personaldata.h).
  // His views give it as NULL and keep the stored value on a write: keyed on it an import
  // would find no stored object (and make a second one of each), written it would report a
  // success that the database did not keep. The personal data the import keys on or writes
  // with its current options, keys first; the base: none.
  virtual std::vector<TPersonalDataUse> PersonalDataUses() const { return {}; }
  // The refusal of the import for the connected user: for the first use whose field has a
  // column (`hasColumn`) and whose property his role hides, "Sinu roll ei luba näha <what>: "
  // and "<what one> järgi ei saa importida." (a key), "<what> ei saa importida." (a write)
  // or "olemasolevate isikute andmeid ei saa uuendada." (an update); empty when none is.
  // Before the columns are mapped (the wizard's options page) the required fields stand for
  // the mapped ones.
  QString HiddenDataRefusal(const std::function<bool(int)>& hasColumn) const;
  // The same over the columns of `fields`.
  QString HiddenDataRefusal(const TFieldArray& fields) const;

  // -- Rows.
  // The class of the imported objects: the first imported object's, else the all-FF GUID.
  virtual vix::opf::TGUID ImportClass() const;
  // Turns one row into one object (nullptr: the row gives none). Conversion and database
  // errors pass on to the caller.
  virtual void ImportRow(const TFieldArray& fields, vix::opf::IBaseBO& bo) = 0;
  // A source's row as every row pass hands it over: a row whose mapped field's text (as
  // FieldText reads it) holds a control character other than tab (LogRowError "Välja
  // \"<field>\" tekstis on lubamatu juhtmärk (kood <n>)") or a lone UTF-16 surrogate, which
  // the database cannot store ("Välja \"<field>\" tekstis on paaritu UTF-16 surrogaat
  // (märk <position from 1>)"), is logged and gives no object; every other row goes to
  // ImportRow.
  void ImportSourceRow(const TFieldArray& fields, vix::opf::IBaseBO& bo);
  // Refreshes the previous pass's objects from the database, starts a new imported list,
  // clears the log and writes its header: the clock's "dd.mm.yyyy hh:nn:ss", then per
  // field its number from 1, "] ", its name, ": ", its type name and " !" when required.
  virtual void BeginImport();
  // Makes the selection: one bit per imported object, each the default selection value.
  virtual void EndImport();
  // The number of lists saved before the imported objects; the base: 0.
  virtual int ExtraListCount() const { return 0; }
  // The list at `index`; the base: nullptr.
  virtual vix::opf::IAnyBOList ExtraList(int index) const;

  // -- The objects and their selection.
  // The imported list itself (new or changed objects the rows produced, in row order).
  vix::opf::IAnyBOList ImportedItems() const { return imported_; }
  // A new list of the imported objects whose bit is set, in list order.
  vix::opf::IAnyBOList SelectedItems() const;
  // The object's bit. An object that is not in the imported list raises EBOListError
  // "BO is not in the valid items list".
  bool IsSelected(const vix::opf::IBaseBO& bo) const;
  void SetSelected(const vix::opf::IBaseBO& bo, bool value);

  // -- Log and save.
  // Appends `text` and CR LF to the log.
  void AppendLog(const QString& text);
  // An importer embedded in another one and given the same rows writes its lines
  // (AppendLog, LogRowError with the outer importer's fields) into the outer importer's
  // log, the one that is saved; nullptr: its own.
  void SetLogOwner(TBaseDataImporter* outer) { logOwner_ = outer; }
  const QString& LogText() const { return log_; }
  // The length of the log the lines go to (the owner's, see SetLogOwner): a row that grew
  // it was logged.
  qsizetype LogSize() const { return logOwner_ ? logOwner_->LogSize() : log_.size(); }
  // Writes the log to `fileName` (UTF-8 without byte-order mark) through vix::lib::TSaveFile
  // (a file replaced through a temporary file in its folder, a device written to, a
  // database file refused); failure raises vix::Exception "Logifaili \"<file>\" ei saa
  // kirjutada: <reason>".
  void SaveLog(const QString& fileName) const;
  // Saves the selected objects (and the extra lists) through the data manager's import
  // command, with `progress` or none; its text becomes "Salvestan...". False when the user
  // cancelled (the save then rolled back and wrote nothing), else true.
  bool SaveSelected(vix::opf::IProgressIndicator* progress);

  // The clock of the log header and of the day rows are checked against (default: the
  // local time now).
  void SetClock(TClock clock) { clock_ = std::move(clock); }
  QDateTime Now() const;
  // The setup file ReadSetup read; nullptr before.
  const TImportSetup* Setup() const { return setup_ ? &*setup_ : nullptr; }

 protected:
  // Appends a field; answers its index.
  int AddField(const QString& name, bool required, TImpFieldType type, const QStringList& altNames = {});
  // Appends the fields of another importer (one that is given the same rows).
  void MergeFields(const TBaseDataImporter& other);

  // The value's text trimmed of blanks; empty for no column or an empty value.
  static QString FieldText(const TImportField* field);
  // The value's day: vix::NoDate for no column, an empty value or day 0.
  static vix::TIntDate FieldDate(const TImportField* field);
  // True when the field has a column.
  static bool HasColumn(const TImportField* field) { return field != nullptr; }
  // Logs a rejected row: its field values joined by ";" ("NIL" for a field without a
  // column, "NULL" for an empty value, else the value's text with every control character
  // but tab shown as U+FFFD, so that the line stays one line, and every lone surrogate as
  // U+FFFD), then `message`.
  void LogRowError(const QString& message, const TFieldArray& fields);
  // A new object of the class from the data manager; false (bo nullptr) when it makes none.
  bool NewImportObject(const vix::opf::TGUID& classGUID, vix::opf::IBaseBO& bo);
  // A new object of the class (T's own without `classGUID`) from the data manager as a T;
  // throws EOPFError(`failure`) when it makes none or one of another type.
  template <class T>
  std::shared_ptr<T> NewImportObjectAs(const vix::opf::TGUID& classGUID, const QString& failure) {
    vix::opf::IBaseBO made;
    std::shared_ptr<T> typed = NewImportObject(classGUID, made) ? std::dynamic_pointer_cast<T>(made) : nullptr;
    if (!typed) throw vix::opf::EOPFError(failure);
    return typed;
  }
  template <class T>
  std::shared_ptr<T> NewImportObjectAs(const QString& failure) {
    return NewImportObjectAs<T>(T::StaticClass().GUID(), failure);
  }
  // Validates an object a row made or changed: a valid one is listed (AddImported) and
  // true answered; an invalid one is logged with the row and its validation text.
  bool ListIfValid(const vix::opf::IBaseBO& bo, const TFieldArray& fields);
  // Logs the row with the findings' text of a validation that failed.
  void LogInvalid(const vix::opf::IBOValidityInfoList& errors, const TFieldArray& fields);
  // Appends an object to the imported list (once).
  void AddImported(const vix::opf::IBaseBO& bo);
  // Takes the objects of `drop` out of the imported list (the rest keep their order); the
  // selection is made again by EndImport.
  void RemoveImported(const std::unordered_set<const vix::opf::TBaseBO*>& drop);
  // Whether the object is in the imported list.
  bool IsImported(const vix::opf::IBaseBO& bo) const { return bo && positions_.count(bo.get()) > 0; }
  // Whether the column of the class's property is NOT NULL in the database (the class
  // metadata).
  bool IsRequiredColumn(const vix::opf::TGUID& classGUID, const QString& propName) const;

  // The width of a label with `caption` on the panel, plus 18 pixels.
  static int CaptionWidth(const TImportOptionPanel& panel, const QString& caption);
  // Adds one option row: a label with `caption` at top + 8 (at left 10 for a negative
  // `labelWidth`, else ending 8 pixels before it), 8 pixels to its right a combo with the
  // items of the comma text `items`, as wide as the panel less 5 pixels, anchored left, top
  // and right, vertically centred on the label; top grows by the combo's height + 8.
  static TImportOption& AddOptionCombo(TImportOptionPanel& panel, int& top, std::function<void()> onChange,
                                       const QString& items, const QString& caption, int labelWidth);

  TDataMngrFireBirdUIB& DataManager() const { return *dm_; }
  const std::shared_ptr<TDataMngrFireBirdUIB>& DataManagerPtr() const { return dm_; }
  std::shared_ptr<TBOSysSetup> SystemSetup() const;
  void SetDefaultSelection(bool value) { defaultSelection_ = value; }

 private:
  int FindField(const QString& folded) const;
  void RefreshImported() noexcept;

  std::shared_ptr<TDataMngrFireBirdUIB> dm_;
  std::vector<TImpFieldData> fields_;
  std::vector<std::vector<QString>> foldedNames_;  // per field: its name and alternative names folded
  QString log_;
  vix::opf::IAnyBOList imported_;
  std::unordered_map<const vix::opf::TBaseBO*, int> positions_;  // imported object -> its index
  std::vector<bool> selected_;
  bool defaultSelection_ = true;
  TClock clock_;
  std::optional<TImportSetup> setup_;
  TBaseDataImporter* logOwner_ = nullptr;
};

}  // namespace qor
