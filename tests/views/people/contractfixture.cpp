/*
 * Supplies the contract tests with one shared database and with builders for user rights. The
 * database runs two scripts in order, first the seed rows and then a trigger that makes chosen
 * annex inserts fail. The two helpers combine: FieldsWithout makes a field set that lacks the
 * given fields, and RoleRights puts such a set together with role flags into a rights object.
 */
#include "views/people/contractfixture.h"

namespace qor::test {

namespace {
// Rows come after the rows whose UID they name. Contract 500 has no annex, 501 has two with a gap
// between 43830 and 44197, and 502 has one without a Kuni.
const char* kSeed = R"sql(
INSERT INTO TAB_Kalender (UID, Name) VALUES (300, 'Eesti');
INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) VALUES (310, 'Graafik', 300, 1, 'F', 'F', 28);
INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) VALUES (313, 'Fikseeritud', 300, 3, 'F', 'F', 28);
INSERT INTO TAB_TooHMeetod (UID, Name, THKuulub, PyhaHKoik) VALUES (700, 'Täpne', 1, 'F');
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, AlgMinut, Kestus) VALUES (210, 'Töö', 'T', 0, 'F', 'T', 'F', -1, 0);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, AlgMinut, Kestus) VALUES (211, 'Põhipuhkus', 'P', 1, 'F', 'F', 'T', 0, 1440);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, AlgMinut, Kestus) VALUES (212, 'Haigus', 'H', 2, 'F', 'F', 'T', 0, 1440);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, AlgMinut, Kestus) VALUES (213, 'Lapsepuhkus', 'LP', 1, 'T', 'F', 'T', 0, 1440);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood, ExtID) VALUES (400, 'Mari', 'Maasikas', '48001010000', 'T-7');
INSERT INTO TAB_Tooleping (UID, Isik, Alates, ExtID, Uksekood) VALUES (500, 400, 45292, 'L-1', '1234');
INSERT INTO TAB_Tooleping (UID, Isik, Alates, ExtID) VALUES (501, 400, 43101, 'L-2');
INSERT INTO TAB_ToolepLisa (UID, Tooleping, THMeetod, Alates, Kuni, NHMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu) VALUES (611, 501, 700, 43101, 43830, 313, 9600, 1, 1, 1);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, THMeetod, Alates, Kuni, NHMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu) VALUES (612, 501, 700, 44197, 44561, 313, 9000, 0.5, 3, 1);
INSERT INTO TAB_Tooleping (UID, Isik, Alates, ExtID) VALUES (502, 400, 44927, 'L-3');
INSERT INTO TAB_ToolepLisa (UID, Tooleping, THMeetod, Alates, NHMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu) VALUES (621, 502, 700, 44927, 310, 480, 1, 1, 1);
INSERT INTO TAB_Puhkused (UID, Isik, Liik, Alates, Kuni) VALUES (800, 400, 211, 45474, 45487);
INSERT INTO TAB_Haigusleht (UID, Isik, Liik, Alates, Kuni) VALUES (810, 400, 212, 45355, 45359);
)sql";

// SET TERM changes the terminator so that the semicolons inside the trigger body do not end the
// statement. A NULL ExtID passes, since comparing it is not true.
const char* kRefuse = R"sql(
SET TERM ^ ;
CREATE TRIGGER TEST_RefuseAnnex FOR TAB_ToolepLisa BEFORE INSERT AS
BEGIN
  IF (NEW.ExtID = 'KEELD') THEN EXCEPTION EXP_INVALID;
END^
SET TERM ; ^
)sql";
}  // namespace

// Built on the first call and then shared by later callers, so changes committed to it stay
// visible to them.
vix::test::TestDatabase& ContractDb() {
  static vix::test::TestDatabase db({QString::fromUtf8(kSeed), QString::fromUtf8(kRefuse)});
  return db;
}

TToolepinguAndmevaljad FieldsWithout(std::initializer_list<TToolepinguAndmevali> hidden) {
  // (1U << 21) - 1 sets bits 0 to 20, the full field set from which the hidden ones are taken.
  TToolepinguAndmevaljad fields((1U << 21) - 1);
  for (TToolepinguAndmevali f : hidden) fields.erase(f);
  return fields;
}

std::shared_ptr<const TUserRights> RoleRights(std::initializer_list<TRoleFlag> flags, TToolepinguAndmevaljad fields) {
  std::uint32_t bits = 0;
  // Each flag's value is its bit position: flags 0 and 3 would give 1 | 8 = 9, and a repeated flag
  // changes nothing.
  for (TRoleFlag f : flags) bits |= 1U << f;
  return std::make_shared<const TUserRights>(false, bits, 0, fields);
}

}  // namespace qor::test
