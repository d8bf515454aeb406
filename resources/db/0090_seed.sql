-- Rows with fixed identities that the program relies on. Generators of these tables are
-- moved past the reserved identities so that rows added later never take one.

-- The administrator (user 1, the database user ZOVARERO spelled as the server spells an
-- unquoted name) and the administrator's role (role 1, every right).
-- Roles 1 to 20 are reserved for the system.
INSERT INTO SYS_Role (UID, Name, UR, GED) VALUES (1, 'Administraator', 127, 0);
CREATE ROLE QOR_ROLE_1;
INSERT INTO SYS_User (UID, UserName) VALUES (1, 'ZOVARERO');
GRANT QOR_ROLE_1 TO ZOVARERO;
ALTER SEQUENCE GEN_SYS_ROLE RESTART WITH 20;
ALTER SEQUENCE GEN_SYS_USER RESTART WITH 1;

-- Plan names: 1 the plan whose state the month grid shows, 2 the live schedule itself.
INSERT INTO TAB_GrSnapshotName (UID, Name) VALUES (1, 'Plaan');
INSERT INTO TAB_GrSnapshotName (UID, Name) VALUES (2, 'Graafik');
ALTER SEQUENCE GEN_TAB_GRSNAPSHOTNAME RESTART WITH 100;

-- System work types (Liik: 0 tlToo, 1 tlPuhkus, 2 tlHaigus, 6 tlKellTagasi, 8 tlPuudumine).
-- 4 and 7 always reduce norm hours; 15 is care leave; 20 reserves a sick-leave period (the
-- month grid writes it as whole-day items instead of a sick leave); 32 and 33 are the two
-- clock changes (32 the repeated hour when the clocks go back, a shift of its own that gives hours; 33 the hour
-- lost when they go forward, an activity inside a shift that gives none), both 03:00 for an
-- hour; 35 is the lawfully shortened day; 98 is the shift that synthesis writes; 99 stands
-- for the worked part of a shift cut by synthesis.
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, BkColor, AlgMinut, Kestus)
  VALUES (4, 'Normi vähendav puudumine', 'NVP', 8, 'T', 'F', 'T', 536870911, 0, 1440);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, BkColor, AlgMinut, Kestus)
  VALUES (7, 'Normi vähendav puhkus', 'NVPH', 1, 'T', 'F', 'T', 536870911, 0, 1440);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, BkColor, AlgMinut, Kestus)
  VALUES (15, 'Hoolduspuhkus', 'HP', 1, 'T', 'F', 'T', 536870911, 0, 1440);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, BkColor, AlgMinut, Kestus)
  VALUES (20, 'Haigusperioodi reserveering', 'HPR', 2, 'T', 'F', 'T', 536870911, 0, 1440);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, BkColor, AlgMinut, Kestus)
  VALUES (32, 'Kellakeeramine tagasi', 'KKT', 6, 'T', 'T', 'F', 536870911, 180, 60);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, BkColor, AlgMinut, Kestus)
  VALUES (33, 'Kellakeeramine edasi', 'KKE', 0, 'T', 'F', 'F', 536870911, 180, 60);
-- The downtime kinds the details panel converts a shift's pieces into ("Teisenda"): all
-- three are of kind 4 (tlTooluus), activities that give no worked hours and leave the norm
-- as it is: 31 idle time, 36 a work stoppage, 37 a stoppage the employee is to blame for.
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, BkColor, AlgMinut, Kestus)
  VALUES (31, 'Tööluus', 'TLU', 4, 'T', 'F', 'F', 536870911, -1, 0);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, BkColor, AlgMinut, Kestus)
  VALUES (36, 'Tööseisak', 'TSE', 4, 'T', 'F', 'F', 536870911, -1, 0);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, BkColor, AlgMinut, Kestus)
  VALUES (37, 'Tööseisak töötaja süül', 'TSTS', 4, 'T', 'F', 'F', 536870911, -1, 0);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, BkColor, AlgMinut, Kestus)
  VALUES (35, 'Seadusega lühendatud päev', 'SLP', 0, 'T', 'F', 'T', 536870911, -1, 0);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, BkColor, AlgMinut, Kestus)
  VALUES (98, 'Sünteesitud vahetus', 'SV', 0, 'T', 'F', 'F', 536870911, -1, 0);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, BkColor, AlgMinut, Kestus)
  VALUES (99, 'Töötatud vahetuse osa', 'TVO', 0, 'T', 'T', 'F', 536870911, -1, 0);
ALTER SEQUENCE GEN_TAB_TOOLIIK RESTART WITH 100;

-- Holiday kind 1: the days off.
INSERT INTO TAB_PyhaLiik (UID, Name, BkColor) VALUES (1, 'Riigipüha', 536870911);
ALTER SEQUENCE GEN_TAB_PYHALIIK RESTART WITH 100;

-- The program's own calculated variables: the built-in sums that report definitions name
-- by handle ("VIX_HANDLE_CALC_" + the name after the identity below) and that the exports
-- read by identity. VarType is the kind (0 minutes, 4 norm, 5 overtime of the range, 6
-- overtime of the accounting period, 7 downtime, 8 extra pay), Flags the flag set (1: public
-- holiday hours). Variables 1, 8 and 9 count through the worked-hours condition and 7 the
-- downtime whatever their stored condition; 4 and 5 compute the contract's overtime from the
-- start of its accounting period to the day before the range (4) or to the range's end (5).
-- Identities up to 1000 are reserved.
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (1, 'Töötunnid', 0, 0, 'cvsGraafik');           -- TooH
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (2, 'Normtunnid', 4, 0, 'cvsGraafik');          -- NormH
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (3, 'Kuu ületunnid', 5, 0, 'cvsGraafik');       -- YleH
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source)
  VALUES (4, 'Ületundide saldo kuu alguses', 5, 0, 'cvsGraafik');                                                 -- PYHSKA
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source)
  VALUES (5, 'Ületundide saldo kuu lõpus', 5, 0, 'cvsGraafik');                                                   -- PYHSKL
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (6, 'Perioodi ületunnid', 6, 0, 'cvsGraafik');  -- PerYH
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (7, 'Tööluus', 7, 0, 'cvsGraafik');             -- LuusH
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (8, 'Riigipühade tunnid', 0, 1, 'cvsGraafik');  -- PyhaH
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (9, 'Planeeritud tunnid', 0, 0, 'cvsPlaan');    -- PlaanH
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (10, 'Lisatasud', 8, 0, 'cvsLisatasu');         -- LisaTasu
ALTER SEQUENCE GEN_TAB_CALCVAR RESTART WITH 1000;
