#pragma once
#include <QString>
#include <cstdint>
#include <vector>

#include "opf/info.h"

namespace vix {
class Exception;
namespace fb {
class Statement;
}
}  // namespace vix

// Moving business-object properties into statement parameters and out of result rows,
// and the statement context that failed statements add to their error message.
namespace vix::opf {

class TFilterSQLParams;
class TBaseBO;
class TBasePersistentBO;
class IOPFBOManagerService;

// The field of each parameter of `st` (FindFieldInfo by the parameter's name; nullptr when
// no field maps it), in parameter order; computed once per statement and handed to
// BindProperties.
std::vector<TOPFBOFieldInfo> ParamFields(const fb::Statement& st, const TOPFBOInfoRec& info);

// Binds every parameter of `st` from the object, `fields` being ParamFields of `st`: a
// parameter is named after a mapped property (":Name"; ":ID" is the key). By the
// property's type: integers as integers; TIntDate 0 and NoDate as NULL; Boolean as
// "T"/"F"; other enumerations as the member's name; date-times 0 and NoDate as NULL, else
// time stamps; Currency with four decimals; texts NULL when empty; streams NULL when
// empty, else a blob; a reference as the object's ID (0 for an unsaved one), NULL when
// none. A parameter that names no mapped property raises EOPFError; a property type that cannot be bound raises the
// "tundmatu andmetüüp" error (RaisePropTypeError); a text the statement refuses raises its
// error. A failure does not stop the binding: every other parameter is bound all the same
// (an error's context lists them all), then the first failure passes on.
void BindProperties(fb::Statement& st, const std::vector<TOPFBOFieldInfo>& fields, TBasePersistentBO& bo);

// Index of each field's column in the statement's row (-1 when the row lacks it), in the
// order of info.Fields; computed once per statement and handed to FillProperties.
std::vector<int> FieldColumns(const fb::Statement& st, const TOPFBOInfoRec& info);

// Stores the current row of `row` into the object through its loading setters (nothing
// is marked changed, nothing loads). A NULL column leaves the property as it is; a
// reference of identity 0 too; a reference is answered by the service's identity map.
// Where the service checks stored rows, the row becomes the object's read record
// (TBasePersistentBO::ReadRow, storedrow.h).
void FillProperties(const fb::Statement& row, const std::vector<int>& columns, TBasePersistentBO& bo,
                    const TOPFBOInfoRec& info, IOPFBOManagerService& service);
// FillProperties for an object not loaded yet (boID), which then reads as loaded; other
// states keep their values and nothing is read. A failure leaves the object unloaded
// (Refresh: boID, nothing half-filled) and passes the error on.
void FillUnloaded(const fb::Statement& row, const std::vector<int>& columns, TBasePersistentBO& bo,
                  const TOPFBOInfoRec& info, IOPFBOManagerService& service);

// FillProperties from integer column values kept apart from their statement, so that the
// statement can fetch on (in another thread) while earlier rows are filled in. Set up once
// per statement for the fields whose columns lie in first..first + width - 1 (width at most
// 32): those must be Integer, IntDate or references (else EOPFError); the class records of
// the references are looked up once here, not per row. A row may carry several objects'
// columns, each group laid out as the first.
class TIntRowFiller {
 public:
  TIntRowFiller(const fb::Statement& st, int first, int width, const TOPFBOInfoRec& info,
                IOPFBOManagerService& service);
  int Width() const { return width_; }
  // Copies columns at..at + Width() - 1 of the current row: values[k] (0 for NULL) and bit
  // k of the answer set for a NULL.
  std::uint32_t Read(const fb::Statement& row, int at, std::int32_t* values) const;
  // FillUnloaded from such a copy: the same values stored the same way, the read record too.
  void FillUnloaded(const std::int32_t* values, std::uint32_t nulls, TBasePersistentBO& bo) const;

 private:
  struct Field {
    const TOPFBOFieldInfoRec* info;
    int column;
    TOPFBOInfoRec* refInfo;  // a reference's class record; nullptr when the service has none
    int k;                   // the field's place in the class record's Fields
  };
  int width_;
  std::vector<Field> fields_;
  IOPFBOManagerService& service_;
};

// Binds every parameter of a compiled filter statement from the filter's parameter table
// by the value's variant type: empty and null as NULL; the integer kinds as integers
// (longword and 64-bit as 64-bit integers); single and double as doubles; currency with
// four decimals; a date as a time stamp where the server expects one (a TIMESTAMP column),
// elsewhere as its whole day number (day columns hold day numbers); strings
// as text; Boolean as "T"/"F"; an object as its ID (NULL when not persistent). A name the
// table lacks raises "Item not found"; any other variant type raises
// vix::Exception "Unknown variant "<name>": <type code>".
void BindFilterParams(fb::Statement& st, const TFilterSQLParams& params);

// The statement's text (each line followed by "\r\n"), "\r\n", then one line per
// parameter: name, " = ", value text, "\r\n". Values: "NULL"; numerics and floats with
// two decimals ("%f"); texts as they are (also a text setText refused, its lone
// surrogates as U+FFFD); integers in decimal; time stamps "dd.mm.yyyy hh:nn", dates
// "dd.mm.yyyy", times "hh:nn"; blobs "uftBlob". The value of a parameter whose name speaks
// of a password is never shown ("***").
QString ErrorContext(const fb::Statement& st);

// Appends `separator` and ErrorContext(st) to the exception's message.
void AddErrorContext(vix::Exception& e, const QString& separator, const fb::Statement& st);

// The context of a statement that could not even be prepared: its text as ErrorContext
// writes it, without parameter lines.
QString ErrorContextOfText(const QString& sql);

// Raises EOPFError: Objekti "<class>" välja "<prop>" lugemisel tundmatu andmetüüp!\r\n
// (<prop>: <type name> [<type kind>]).
[[noreturn]] void RaisePropTypeError(const TBaseBO& bo, const TPropInfo& prop);

}  // namespace vix::opf
