#include "syntfixture.h"

#include "support/seed.h"

namespace qor::test {

namespace {

const char* kSeed = R"sql(
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (200, 'Töö', 0, 'F', 'T', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (201, 'Paus', 0, 'F', 'F', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (220, 'Vahetus', 7, 'F', 'T', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (230, 'Puhkus', 1, 'F', 'T', 'F');
INSERT INTO TAB_Tasuliik (UID, Name) VALUES (210, 'Põhitasu');
INSERT INTO TAB_Allyksus (UID, Name) VALUES (160, 'Ladu');
INSERT INTO TAB_AnalKlass (UID, Name) VALUES (100, 'Projekt');
INSERT INTO TAB_AnalKood (UID, Name, Category) VALUES (300, 'P1', 100);
INSERT INTO TAB_AnalKood (UID, Name, Category) VALUES (301, 'P2', 100);
INSERT INTO TAB_CalcVar (UID, Name) VALUES (700, 'Plaanitunnid');
INSERT INTO TAB_CalcVar (UID, Name) VALUES (701, 'Logitunnid');
INSERT INTO TAB_CalcVar (UID, Name) VALUES (702, 'Jagamise tunnid');
INSERT INTO TAB_CalcVar (UID, Name) VALUES (703, 'Tunnid puhkuseta');
INSERT INTO TAB_GrSnapshotName (UID, Name) VALUES (151, 'Sünteesi plaan');
INSERT INTO TAB_GrSnapshotName (UID, Name) VALUES (152, 'Sünteesi logi');
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (800, 'Mari', 'Süntees');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (900, 800, 45658);
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (901, 800, 45658);
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (902, 800, 45658);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, THMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu)
  VALUES (910, 900, 45658, 700, 480, 1, 1, 1);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, THMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu)
  VALUES (911, 901, 45658, 700, 480, 1, 1, 1);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, THMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu)
  VALUES (912, 902, 45658, 700, 480, 1, 1, 1);
)sql";

}  // namespace

vix::test::TestDatabase& SynthesisDb() {
  static vix::test::TestDatabase db({QString::fromUtf8(kDayAndNightHoursSeed), QString::fromUtf8(kSeed)});
  return db;
}

}  // namespace qor::test
