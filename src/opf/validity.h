#pragma once
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "opf/bo.h"

// Findings of a validation (IsValid) and their text for the "Vigased andmed" error.
namespace vix::opf {

// Kind of a finding.
enum TBOErrorKind : std::uint8_t {
  ekRequired = 0,  // a required value is missing
  ekInvalid = 1,   // a value is not acceptable (too long, a range the wrong way round, ...)
  ekInUse = 2,     // a value is already used by another object
  ekAdded = 3,     // added by the caller through AddError
};

class TOPFBOErrorInfo {
 public:
  TOPFBOErrorInfo(std::uint8_t kind, QString message, QString propName, IBaseBO source)
      : kind_(kind), message_(std::move(message)), propName_(std::move(propName)), source_(std::move(source)) {}
  std::uint8_t GetKind() const { return kind_; }
  const QString& GetMessage() const { return message_; }
  // The property the finding is about ("Name", "Kood"); may be empty.
  const QString& GetPropName() const { return propName_; }
  const IBaseBO& GetSource() const { return source_; }

 private:
  std::uint8_t kind_;
  QString message_;
  QString propName_;
  IBaseBO source_;
};
using IOPFBOErrorInfo = std::shared_ptr<TOPFBOErrorInfo>;

class TBOValidityInfoList {
 public:
  // `validated`: the object whose IsValid created the list (held counted; may be null).
  explicit TBOValidityInfoList(IBaseBO validated) : validated_(std::move(validated)) {}

  const IBaseBO& ValidatedBO() const { return validated_; }
  int GetCount() const { return static_cast<int>(entries_.size()); }
  // Raises EBOError "List index out of bounds (<index>)" outside 0..GetCount()-1.
  IOPFBOErrorInfo GetItem(int index) const;
  // For every entry in order: " - " + message + "\r\n"; empty without entries.
  QString GetText() const;
  IOPFBOErrorInfo Add(std::uint8_t kind, const QString& message, const QString& propName, IBaseBO source = {});
  // Add with kind ekAdded.
  void AddError(IBaseBO source, const QString& message, const QString& propName);
  // Appends each entry of `other` with its kind and message, no property and no source.
  void AddList(const TBOValidityInfoList* other);

 private:
  IBaseBO validated_;
  std::vector<IOPFBOErrorInfo> entries_;
};

}  // namespace vix::opf
