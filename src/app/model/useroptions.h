#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "lib/types.h"
#include "opf/bolist.h"

namespace vix::lib {
class ISetupStore;
}
namespace vix::opf {
class IOPF;
}

// A user's options: the values of the section "UserOptions" of the user's settings store
// (which travels with the user's row) and the viewer programs of this computer's section
// "PC." + computer name. A read answers the stored value or the option's default; some
// writes remove the key instead, so that the default applies again.
namespace qor {

// Colour values as stored: 0x00BBGGRR; these two are special.
inline constexpr std::int32_t kColorDefault = 0x20000000;  // the control's own colour
inline constexpr std::int32_t kColorNone = 0x1FFFFFFF;     // no colour

// Lists of business objects are stored as a 32-bit little-endian count followed by that
// many 32-bit little-endian identities.
QByteArray PackIdentityList(const std::vector<vix::TBOID>& ids);
// The identities of a stored list; a value shorter than its count says yields the
// identities that are there, an empty or too short value none.
std::vector<vix::TBOID> UnpackIdentityList(const QByteArray& bytes);

// The identities of the list's persistent objects, in list order.
std::vector<vix::TBOID> IdentitiesOf(const vix::opf::IAnyBOList& list);
// The same as an integer array, the value of an ftoIN or ftoNotIN filter term.
vix::opf::TVariant IdentityArray(const vix::opf::IAnyBOList& list);
// The objects of class `classID` whose identity is in `ids`, read by one filter and ordered
// by `orderBy` when one is given.
vix::opf::IAnyBOList LoadByIDs(vix::opf::IOPF& dm, int classID, const std::vector<vix::TBOID>& ids,
                               const QString& orderBy = {});
// Appends to `target` the objects of `found` in the order of `ids`; identities without an
// object are skipped.
void AppendInOrder(const vix::opf::IAnyBOList& found, const std::vector<vix::TBOID>& ids,
                   const vix::opf::IAnyBOList& target);

class TUserOptions {
 public:
  // `store` answers the user's settings store, loading the user when needed; `dm` loads the
  // listed objects; `userID` is the user's identity (own row markings); `computer` names
  // this computer (empty: "nemo").
  using TStoreSource = std::function<std::shared_ptr<vix::lib::ISetupStore>()>;
  TUserOptions(TStoreSource store, vix::opf::IOPF& dm, vix::TBOID userID, QString computer);

  // Hour texts: 0 tfTime (8:30), 1 tfHours (8,5).
  std::int32_t TimeFmt() const { return Int("TimeFmt", 0); }
  void SetTimeFmt(std::int32_t value) { SetInt("TimeFmt", value); }
  // The month grid's font; the size is at least 6 either way.
  QString GrFF() const { return Str("GrFF", QStringLiteral("Arial")); }
  void SetGrFF(const QString& value) { SetStr("GrFF", value); }
  std::int32_t GrFS() const;
  void SetGrFS(std::int32_t value);
  // Month-grid cell backgrounds on weekends, public holidays and days before them.
  std::int32_t GrNVBC() const { return Int("GrNVBC", kColorNone); }
  void SetGrNVBC(std::int32_t value) { SetInt("GrNVBC", value); }
  std::int32_t GrPyBC() const { return Int("GrPyBC", kColorNone); }
  void SetGrPyBC(std::int32_t value) { SetInt("GrPyBC", value); }
  std::int32_t GrPEBC() const { return Int("GrPEBC", kColorNone); }
  void SetGrPEBC(std::int32_t value) { SetInt("GrPEBC", value); }
  // Day-cell texts: item separator, shift-time prefix, start-end separator, suffix.
  QString GISe() const { return Str("GISe", QStringLiteral("; ")); }
  void SetGISe(const QString& value) { SetStr("GISe", value); }
  QString GTPr() const { return Str("GTPr", QStringLiteral(".")); }
  void SetGTPr(const QString& value) { SetStr("GTPr", value); }
  QString GTSe() const { return Str("GTSe", QStringLiteral("..")); }
  void SetGTSe(const QString& value) { SetStr("GTSe", value); }
  QString GTSu() const { return Str("GTSu", QStringLiteral(".")); }
  void SetGTSu(const QString& value) { SetStr("GTSu", value); }
  // A shift's end time always written on its start day.
  bool GISD() const { return Bool("GISD", false); }
  void SetGISD(bool value) { SetBool("GISD", value); }
  // Colours of negative and positive numbers and of the column headers.
  std::int32_t clNN() const { return Int("clNN", 255); }
  void SetclNN(std::int32_t value) { SetInt("clNN", value); }
  std::int32_t clNP() const { return Int("clNP", 0); }
  void SetclNP(std::int32_t value) { SetInt("clNP", value); }
  std::int32_t clPy() const { return Int("clPy", 255); }
  void SetclPy(std::int32_t value) { SetInt("clPy", value); }
  std::int32_t clPE() const { return Int("clPE", 0xFF0000); }
  void SetclPE(std::int32_t value) { SetInt("clPE", value); }
  std::int32_t clNV() const { return Int("clNV", 0x8000); }
  void SetclNV(std::int32_t value) { SetInt("clNV", value); }
  // Header backgrounds: the default colour removes the key.
  std::int32_t clPyB() const { return Int("clPyB", kColorDefault); }
  void SetclPyB(std::int32_t value) { SetColorOrRemove("clPyB", value); }
  std::int32_t clPEB() const { return Int("clPEB", kColorDefault); }
  void SetclPEB(std::int32_t value) { SetColorOrRemove("clPEB", value); }
  std::int32_t clNVB() const { return Int("clNVB", kColorDefault); }
  void SetclNVB(std::int32_t value) { SetColorOrRemove("clNVB", value); }
  // Typical-day menu by category (true) or by start time.
  bool cmlTPGC() const { return Bool("cmlTPGC", true); }
  void SetcmlTPGC(bool value) { SetBool("cmlTPGC", value); }
  bool GrSFR() const { return Bool("GrSFR", false); }
  void SetGrSFR(bool value) { SetBool("GrSFR", value); }
  // These four store only true; false removes the key.
  bool GrHS() const { return Bool("GrHS", false); }
  void SetGrHS(bool value) { SetTrueOrRemove("GrHS", value); }
  bool DEC() const { return Bool("DEC", false); }
  void SetDEC(bool value) { SetTrueOrRemove("DEC", value); }
  bool AutoTLAnal() const { return Bool("AutoTLAnal", false); }
  void SetAutoTLAnal(bool value) { SetTrueOrRemove("AutoTLAnal", value); }
  bool AutoHidePH() const { return Bool("AutoHidePH", false); }
  void SetAutoHidePH(bool value) { SetTrueOrRemove("AutoHidePH", value); }
  // Stores only false; true (the default) removes the key.
  bool AutoHideNHM() const { return Bool("AutoHideNHM", true); }
  void SetAutoHideNHM(bool value);
  bool GrPuuduTah() const { return Bool("GrPuuduTah", false); }
  void SetGrPuuduTah(bool value) { SetBool("GrPuuduTah", value); }

  // The programs that open reports on this computer, stored trimmed.
  QString HTMView() const;
  void SetHTMView(const QString& value);
  QString PDFView() const;
  void SetPDFView(const QString& value);

  // Calculated variables (class 25) of the month grid's sum columns and of the sum list, in
  // stored order (identities without a variable skipped); the sum columns are the variable
  // 1 when none is stored. Kept until written or Clear. Writing nullptr does nothing.
  vix::opf::IAnyBOList SumCols();
  void SetSumCols(const vix::opf::IAnyBOList& list);
  vix::opf::IAnyBOList SumList();
  void SetSumList(const vix::opf::IAnyBOList& list);
  // The user's own active row markings (class 45) in stored order; nullptr when none is
  // stored or the user owns none.
  vix::opf::IAnyBOList ActiveMarkings();
  // Typical days (11, ordered by name) and template schedules (26) of the month grid's menu;
  // nullptr when none is stored.
  vix::opf::IAnyBOList MenuTypicalDays();
  vix::opf::IAnyBOList MenuTemplateSchedules();
  // nullptr or an empty list removes the key.
  void SetActiveMarkings(const vix::opf::IAnyBOList& list) { SetListOrRemove("AMup", list); }
  void SetMenuTypicalDays(const vix::opf::IAnyBOList& list) { SetListOrRemove("cmlTyypP", list); }
  void SetMenuTemplateSchedules(const vix::opf::IAnyBOList& list) { SetListOrRemove("cmlTyypGr", list); }
  // Analytics classes (31) whose codes the user may enter; nullptr: every class. Writing
  // nullptr removes the key; an empty list stores the identity 0, so that no class matches.
  vix::opf::IAnyBOList AllowedAnalyticsClasses();
  void SetAllowedAnalyticsClasses(const vix::opf::IAnyBOList& list);
  // The stored identities of a list key, as the filters of the menus take them; none when
  // the key is absent or empty.
  std::optional<std::vector<vix::TBOID>> IdentityArray(const char* key) const;

  // Drops the cached sum lists (the user was refreshed or reloaded).
  void Clear();

 private:
  std::shared_ptr<vix::lib::ISetupStore> Section() const;
  std::shared_ptr<vix::lib::ISetupStore> ComputerSection() const;
  std::int32_t Int(const char* key, std::int32_t def) const;
  QString Str(const char* key, const QString& def) const;
  bool Bool(const char* key, bool def) const;
  void SetInt(const char* key, std::int32_t value);
  void SetStr(const char* key, const QString& value);
  void SetBool(const char* key, bool value);
  void SetColorOrRemove(const char* key, std::int32_t value);
  void SetTrueOrRemove(const char* key, bool value);
  void SetListOrRemove(const char* key, const vix::opf::IAnyBOList& list);
  vix::opf::IAnyBOList LoadSumItems(const char* key);
  void WriteSumItems(const char* key, const vix::opf::IAnyBOList& list, vix::opf::IAnyBOList& cache);

  TStoreSource store_;
  vix::opf::IOPF& dm_;
  vix::TBOID userID_;
  QString computer_;
  vix::opf::IAnyBOList sumCols_, sumList_;
};

}  // namespace qor
