#pragma once
#include <QString>
#include <memory>
#include <optional>

#include "model/enums.h"
#include "rep/dwsquery.h"

namespace qor {

class TBOSysUser;
class TUserRights;
class TVIXNOXReportManager;

// The script unit "QOR.Query": "VIX.Query" with the working-time domain. It declares the
// 18 business-object script classes of the class table (ScriptClassName), the class
// constants VIX_BO_*, VIX_HANDLE_CALC_* and VIX_HANDLE_Planeering_* of TVIXDatabase, the
// enumerations vixTimeFormat, TTegevuseLiik, TKuupaevaTyyp, TNHMeetodiLiik and TSummaLiik
// (the domain's member names in their order) and vix_FormatMinutes.
//
// Made per run: the current user of the data manager is taken once (none: every field
// shown, time format tfTime), and so is the user's "TimeFmt". Members read the objects
// behind their script objects; a member of a person, contract or annex field answers the
// empty value of its type ('', -693594, 0, nil) when the user's role does not show the
// field; a member whose object is not of the expected class answers the empty value too.
// Members raise nothing of their own.
class TdwsQORQueryUnit : public vix::rep::TdwsVIXQueryUnit {
 public:
  explicit TdwsQORQueryUnit(std::shared_ptr<vix::opf::IOPF> dataManager);
  ~TdwsQORQueryUnit() override;

  QString ScriptClassName(int classID) const override;
  // Persons, contracts and annexes by the fields the role shows; others by their caption.
  QString Description(const vix::opf::IBaseBO& bo) override;
  QString UserName(const vix::opf::IBaseBO& user) override;

  // Whether the current user's role shows `field` (no user: every field).
  bool Shows(TToolepinguAndmevali field) const;

 private:
  void DeclarePeople();
  void DeclareRegisters();
  // GetGraafik and ArvutaInt of contracts, the members of schedule items.
  void DeclareSchedule();

  std::shared_ptr<TBOSysUser> user_;
  std::unique_ptr<TUserRights> rights_;
  int timeFormat_ = 0;
};

// Makes the program's report manager's script runs use "QOR.Query".
void InstallQORQueryUnit(TVIXNOXReportManager& manager);

}  // namespace qor
