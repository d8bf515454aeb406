-- Restoring a saved plan's month as the live schedule of a contract.
--
-- RestoreSnapshot (contract, plan name, year, month, Asenda 'T' | 'F'): the items that make
-- up the plan's month (its own, or for a confirmed plan without items those of the next
-- later plan in state 1) are copied into the live schedule with their activities,
-- analytics codes and extra data. With Asenda 'T' the live month's shifts are deleted first.
-- Vacations, sick leaves and absences (work type classes 1, 2 and 8) follow the person's
-- absence records: they are neither deleted nor copied. Nothing changes when the contract
-- has no such plan for the month, or when the plan shows the live month as it stands.
-- The live schedule's rules apply: a locked month refuses (EXP_KuuOnLukus), an overlap
-- with a shift outside the month refuses (EXP_PoleVaba), and the month's plans move on as
-- after any change of the live schedule. Shifts are picked with "Parent + 0 IS NULL" (see
-- 0110_plan_rules.sql).

SET TERM ^ ;

-- Copies a plan item with its codes, extra data and descendants into the live schedule
-- of contract Tooleping.
CREATE PROCEDURE SYS_PlaanTaastaItem (Tooleping INTEGER, Vana INTEGER, Parent INTEGER) AS BEGIN END^
ALTER PROCEDURE SYS_PlaanTaastaItem (Tooleping INTEGER, Vana INTEGER, Parent INTEGER) AS
  DECLARE Uus INTEGER;
  DECLARE Laps INTEGER;
  DECLARE Tooliik INTEGER;
  DECLARE Tasuliik INTEGER;
  DECLARE Allyksus INTEGER;
  DECLARE AlgMinut INTEGER;
  DECLARE Kestus INTEGER;
  DECLARE Kuupaev INTEGER;
BEGIN
  SELECT Tooliik, Tasuliik, Allyksus, AlgMinut, Kestus, Kuupaev FROM TAB_GrSSGraafik WHERE UID = :Vana
    INTO :Tooliik, :Tasuliik, :Allyksus, :AlgMinut, :Kestus, :Kuupaev;
  INSERT INTO TAB_Graafik (Parent, Tooleping, Tooliik, Tasuliik, Allyksus, AlgMinut, Kestus, Kuupaev)
    VALUES (:Parent, :Tooleping, :Tooliik, :Tasuliik, :Allyksus, :AlgMinut, :Kestus, :Kuupaev) RETURNING UID INTO :Uus;
  INSERT INTO TAB_GrAnalyytika (GrItem, AnalKood) SELECT :Uus, AnalKood FROM TAB_GrSSGrAnal WHERE GrItem = :Vana;
  INSERT INTO TAB_GrExtData (GrItem, BkColor, ImgIdx, Markused)
    SELECT :Uus, BkColor, ImgIdx, Markused FROM TAB_GrSSGrExtData WHERE GrItem = :Vana;
  FOR SELECT UID FROM TAB_GrSSGraafik WHERE Parent = :Vana ORDER BY AlgMinut, UID INTO :Laps DO
    EXECUTE PROCEDURE SYS_PlaanTaastaItem(:Tooleping, :Laps, :Uus);
END^

CREATE PROCEDURE RestoreSnapshot (Tooleping INTEGER, Plaan INTEGER, Aasta INTEGER, Kuu INTEGER, Asenda CHAR(1)) AS
  DECLARE Rida INTEGER;
  DECLARE Allikas INTEGER;
  DECLARE Alates INTEGER;
  DECLARE Kuni INTEGER;
  DECLARE Item INTEGER;
BEGIN
  EXECUTE PROCEDURE SYS_PlaanAllikas(:Plaan, :Tooleping, :Aasta, :Kuu) RETURNING_VALUES :Rida, :Allikas;
  IF (Rida IS NULL OR Allikas IS NULL) THEN EXIT;
  IF (Asenda = 'T') THEN EXECUTE PROCEDURE KustutaGraafik(:Aasta, :Kuu, :Tooleping, 'T', 'F', 'F', 'F');
  EXECUTE PROCEDURE SYS_KuuPaevad(:Aasta, :Kuu) RETURNING_VALUES :Alates, :Kuni;
  FOR SELECT S.UID FROM TAB_GrSSGraafik S
    WHERE S.GrSShot = :Allikas AND S.Parent + 0 IS NULL AND S.Kuupaev BETWEEN :Alates AND :Kuni
      AND COALESCE((SELECT T.Liik FROM TAB_Tooliik T WHERE T.UID = S.Tooliik), 0) NOT IN (1, 2, 8)
    ORDER BY S.Kuupaev, S.AlgMinut, S.UID
    INTO :Item DO
    EXECUTE PROCEDURE SYS_PlaanTaastaItem(:Tooleping, :Item, NULL);
END^

SET TERM ; ^

GRANT SELECT ON TAB_GrSSGraafik TO PROCEDURE SYS_PlaanTaastaItem;
GRANT SELECT ON TAB_GrSSGrAnal TO PROCEDURE SYS_PlaanTaastaItem;
GRANT SELECT ON TAB_GrSSGrExtData TO PROCEDURE SYS_PlaanTaastaItem;
GRANT INSERT ON TAB_Graafik TO PROCEDURE SYS_PlaanTaastaItem;
GRANT INSERT ON TAB_GrAnalyytika TO PROCEDURE SYS_PlaanTaastaItem;
GRANT INSERT ON TAB_GrExtData TO PROCEDURE SYS_PlaanTaastaItem;
GRANT EXECUTE ON PROCEDURE SYS_PlaanTaastaItem TO PROCEDURE SYS_PlaanTaastaItem;
GRANT SELECT ON TAB_GrSSGraafik TO PROCEDURE RestoreSnapshot;
GRANT SELECT ON TAB_Tooliik TO PROCEDURE RestoreSnapshot;
GRANT EXECUTE ON PROCEDURE SYS_PlaanAllikas TO PROCEDURE RestoreSnapshot;
GRANT EXECUTE ON PROCEDURE KustutaGraafik TO PROCEDURE RestoreSnapshot;
GRANT EXECUTE ON PROCEDURE SYS_KuuPaevad TO PROCEDURE RestoreSnapshot;
GRANT EXECUTE ON PROCEDURE SYS_PlaanTaastaItem TO PROCEDURE RestoreSnapshot;

EXECUTE PROCEDURE SYS_GrantAdministrator;
