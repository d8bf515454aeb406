/*
 * Holds the seed rows for the day pane tests as one SQL script and hands out the single test
 * database built from it. The script puts master rows first, then the person, the contract and its
 * annex, then the schedule items with their codes and remarks, and last the extra pays, so a row
 * comes after the rows whose UIDs it names. Dates are day numbers and times are minutes: the night
 * item has 45356 for 5 March, starts at 1320 (22 * 60) and lasts 480, so it ends at 1800, which is
 * 6:00 the next day, though its one row is dated 5 March only.
 */
#include "views/monthdetails/daypanefixture.h"

namespace qor::test {

namespace {

// March d 2024 = 45351 + d; 5 March is a Tuesday.
const char* kSeed = R"sql(
INSERT INTO TAB_Kalender (UID, Name) VALUES (1, 'Vaikimisi');
INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) VALUES (801, 'Graafik', 1, 1, 'T', 'F', 28);
INSERT INTO TAB_Allyksus (UID, Name) VALUES (720, 'Ladu');
INSERT INTO TAB_Tasuliik (UID, Name) VALUES (740, 'Põhipalk');
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (300, 'Päev', 0, 'F', 'T', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (301, 'Öö', 0, 'F', 'T', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (303, 'Puhkus', 1, 'F', 'F', 'T');
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (304, 'Haigus', 2, 'F', 'F', 'T');
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (305, 'Peatatud', 5, 'F', 'F', 'T');
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (306, 'Lähetus', 3, 'F', 'T', 'F');
INSERT INTO TAB_AnalKlass (UID, Name) VALUES (100, 'Projekt');
INSERT INTO TAB_AnalKlass (UID, Name) VALUES (101, 'Objekt');
INSERT INTO TAB_AnalKood (UID, Name, Category) VALUES (200, 'P1', 100);
INSERT INTO TAB_AnalKood (UID, Name, Category) VALUES (201, 'O1', 101);
INSERT INTO TAB_AnalKood (UID, Name, Category) VALUES (202, 'P2', 100);
INSERT INTO TAB_LisatasuLiik (UID, Name) VALUES (830, 'Õhtutasu');
INSERT INTO TAB_LisatasuLiik (UID, Name) VALUES (831, 'Ööboonus');

INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (1001, 'Anu', 'Aas');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (2001, 1001, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, NHMeetod) VALUES (3001, 2001, 45292, 801);
-- 5 March a night 22:00..6:00 in Ladu on Põhipalk with three codes and remarks; 7 March a
-- vacation day, 8 March sick, 9 March suspended, 10 March 8:00..16:00 on a business trip.
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik, Allyksus, Tasuliik) VALUES (5001, 2001, 45356, 1320, 480, 301, 720, 740);
INSERT INTO TAB_GrAnalyytika (GrItem, AnalKood) VALUES (5001, 200);
INSERT INTO TAB_GrAnalyytika (GrItem, AnalKood) VALUES (5001, 201);
INSERT INTO TAB_GrAnalyytika (GrItem, AnalKood) VALUES (5001, 202);
INSERT INTO TAB_GrExtData (GrItem, Markused) VALUES (5001, 'Võtmed valvurilt');
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (5002, 2001, 45358, 0, 1440, 303);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (5003, 2001, 45359, 0, 1440, 304);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (5004, 2001, 45360, 0, 1440, 305);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (5005, 2001, 45361, 480, 480, 306);
-- Two extra pays on 5 March, one on 7 March (deleted by a test), one on 10 March (edited).
INSERT INTO TAB_Lisatasu (UID, Tooleping, Kuupaev, Lisatasu, TooH, Summa) VALUES (601, 2001, 45356, 830, 90, 12.5);
INSERT INTO TAB_Lisatasu (UID, Tooleping, Kuupaev, Lisatasu, TooH, Summa) VALUES (602, 2001, 45356, 831, 0, 3);
INSERT INTO TAB_Lisatasu (UID, Tooleping, Kuupaev, Lisatasu, TooH, Summa) VALUES (603, 2001, 45358, 830, 60, 7);
INSERT INTO TAB_Lisatasu (UID, Tooleping, Kuupaev, Lisatasu, TooH, Summa) VALUES (604, 2001, 45361, 831, 30, 5);
)sql";

}  // namespace

// The session alias in the header takes this function itself as its template argument, so its name
// and signature must stay in step with that alias.
vix::test::TestDatabase& DayPaneDb() {
  // A function-local static is built on the first call, not at program start, and once only; later
  // calls skip the seed. The seed must be decoded as UTF-8, because names such as 'Põhipalk' hold
  // letters of two bytes each, which a Latin-1 reading would split into two characters.
  static vix::test::TestDatabase db({QString::fromUtf8(kSeed)});
  // Callers share this one object by reference, and it lives until the program ends.
  return db;
}

}  // namespace qor::test
