-- Absences with their schedule items:
--  SalvestaPuudumine (UID, Isik, Tooliik, Alates, Kuni, Kood[, Eelmine]) RETURNS (UID):
--    writes a vacation (TAB_Puhkused, work type class 1) or a sick leave (TAB_Haigusleht,
--    class 2; Eelmine is the sheet it continues) and its whole-day schedule items (start 0,
--    1440 minutes, of the absence's work type) on every day of the range inside each of
--    the person's contracts. The record is found by UID, else by code (ExtID), else by
--    person, work type and dates; none is inserted. A changed record first loses the items
--    of its old range that no other record of its work type covers. Refusals:
--    EXP_INVALID '@1@<Alates>@<Kuni>@' for a start after the end (no date is sent as
--    0001-01-01), '@2@<work type>@<its class>@' for a work type that is not a vacation
--    or sick-leave kind; EXP_UM '@1@<UID>@' for a UID that names no record,
--    '@2@<code>@' for a code that names several records.
--  KustutaPuudumine (UID, Isik, Liik, Alates, Kuni): deletes the vacation (work type Liik
--    of class 1) or sick leave (class 2) with the items that no other record covers, over
--    its stored range and over the range given (the person, work type and days as the
--    program has them). Refusals: EXP_INVALID '@2@<work type>@<its class>@' for a work
--    type that is not a vacation or sick-leave kind; EXP_UM '@1@<UID>@' when there is no
--    such record.
-- Dates of SalvestaPuudumine's arguments are DATEs, KustutaPuudumine's day numbers; the
-- tables keep the program's day numbers.

SET TERM ^ ;

-- Deletes the absence items of work type Tooliik of the person's contracts on Alates..Kuni
-- that no record of the person other than Valja (of either table) covers.
CREATE PROCEDURE SYS_PuudumiseItemidMaha (Isik INTEGER, Tooliik INTEGER, Alates INTEGER, Kuni INTEGER,
                                          Haigusleht CHAR(1), Valja INTEGER) AS
  DECLARE Leping INTEGER;
BEGIN
  IF (Isik IS NULL OR Tooliik IS NULL OR Alates IS NULL OR Kuni IS NULL) THEN EXIT;
  FOR SELECT UID FROM TAB_Tooleping WHERE Isik = :Isik INTO :Leping DO
    DELETE FROM TAB_Graafik G
      WHERE G.Tooleping = :Leping AND G.Kuupaev BETWEEN :Alates AND :Kuni AND G.Parent + 0 IS NULL
        AND G.Tooliik = :Tooliik
        AND NOT EXISTS (SELECT 1 FROM TAB_Puhkused P WHERE P.Isik = :Isik AND P.Liik = G.Tooliik
                          AND G.Kuupaev BETWEEN P.Alates AND P.Kuni
                          AND (P.UID IS DISTINCT FROM :Valja OR :Haigusleht = 'T'))
        AND NOT EXISTS (SELECT 1 FROM TAB_Haigusleht H WHERE H.Isik = :Isik AND H.Liik = G.Tooliik
                          AND G.Kuupaev BETWEEN H.Alates AND H.Kuni
                          AND (H.UID IS DISTINCT FROM :Valja OR :Haigusleht = 'F'));
END^

-- Writes the whole-day items of work type Tooliik on Alates..Kuni of the person's
-- contracts, inside each contract's validity, where the day has no such item yet.
CREATE PROCEDURE SYS_PuudumiseItemid (Isik INTEGER, Tooliik INTEGER, Alates INTEGER, Kuni INTEGER) AS
  DECLARE Leping INTEGER;
  DECLARE LAlates INTEGER;
  DECLARE LKuni INTEGER;
  DECLARE Tasuliik INTEGER;
  DECLARE d INTEGER;
BEGIN
  Tasuliik = NULL;
  SELECT Tasuliik FROM TAB_Tooliik WHERE UID = :Tooliik INTO :Tasuliik;
  FOR SELECT UID, Alates, Kuni FROM TAB_Tooleping WHERE Isik = :Isik ORDER BY Alates, UID
      INTO :Leping, :LAlates, :LKuni DO
  BEGIN
    d = MAXVALUE(Alates, COALESCE(LAlates, Alates));
    WHILE (d <= MINVALUE(Kuni, COALESCE(LKuni, Kuni))) DO
    BEGIN
      IF (NOT EXISTS (SELECT 1 FROM TAB_Graafik G WHERE G.Tooleping = :Leping AND G.Kuupaev = :d
                        AND G.Parent + 0 IS NULL AND G.Tooliik = :Tooliik)) THEN
        INSERT INTO TAB_Graafik (Tooliik, Tasuliik, AlgMinut, Kestus, Tooleping, Kuupaev)
          VALUES (:Tooliik, :Tasuliik, 0, 1440, :Leping, :d);
      d = d + 1;
    END
  END
END^

-- 'T' for a sick-leave work type (class 2), 'F' for a vacation one (class 1); any other work
-- type is refused with EXP_INVALID '@2@<work type>@<its class>@'.
CREATE PROCEDURE SYS_PuudumiseTabel (Tooliik INTEGER) RETURNS (Haigusleht CHAR(1)) AS
  DECLARE Liik INTEGER;
BEGIN
  Liik = NULL;
  SELECT T.Liik FROM TAB_Tooliik T WHERE T.UID = :Tooliik INTO :Liik;
  IF (Liik IS NULL OR Liik NOT IN (1, 2)) THEN
    EXCEPTION EXP_INVALID '@2@' || COALESCE(CAST(Tooliik AS VARCHAR(11)), '') || '@'
      || COALESCE(CAST(Liik AS VARCHAR(11)), '') || '@';
  Haigusleht = IIF(Liik = 2, 'T', 'F');
END^

CREATE PROCEDURE SalvestaPuudumine (UID INTEGER, Isik INTEGER, Tooliik INTEGER, Alates DATE, Kuni DATE,
                                    Kood VARCHAR(40), Eelmine INTEGER = NULL) RETURNS (Tulemus INTEGER) AS
  DECLARE Haigusleht CHAR(1);
  DECLARE a INTEGER;
  DECLARE k INTEGER;
  DECLARE n INTEGER;
  DECLARE VanaIsik INTEGER;
  DECLARE VanaLiik INTEGER;
  DECLARE VanaAlates INTEGER;
  DECLARE VanaKuni INTEGER;
BEGIN
  EXECUTE PROCEDURE SYS_PuudumiseTabel(:Tooliik) RETURNING_VALUES :Haigusleht;
  a = DATEDIFF(DAY FROM DATE '1899-12-30' TO Alates);
  k = DATEDIFF(DAY FROM DATE '1899-12-30' TO Kuni);
  IF (a IS NULL OR k IS NULL OR a > k) THEN
    EXCEPTION EXP_INVALID '@1@' || COALESCE(CAST(a AS VARCHAR(11)), '') || '@'
      || COALESCE(CAST(k AS VARCHAR(11)), '') || '@';
  IF (Kood IS NOT NULL AND TRIM(Kood) = '') THEN Kood = NULL;

  Tulemus = NULL;
  IF (UID IS NOT NULL) THEN
  BEGIN
    IF (Haigusleht = 'T') THEN
      SELECT UID FROM TAB_Haigusleht WHERE UID = :UID INTO :Tulemus;
    ELSE
      SELECT UID FROM TAB_Puhkused WHERE UID = :UID INTO :Tulemus;
    IF (Tulemus IS NULL) THEN EXCEPTION EXP_UM '@1@' || UID || '@';
  END
  ELSE IF (Kood IS NOT NULL) THEN
  BEGIN
    IF (Haigusleht = 'T') THEN
      SELECT COUNT(*), MIN(UID) FROM TAB_Haigusleht WHERE ExtID = :Kood INTO :n, :Tulemus;
    ELSE
      SELECT COUNT(*), MIN(UID) FROM TAB_Puhkused WHERE ExtID = :Kood INTO :n, :Tulemus;
    IF (n > 1) THEN EXCEPTION EXP_UM '@2@' || Kood || '@';
  END
  IF (Tulemus IS NULL) THEN
  BEGIN
    IF (Haigusleht = 'T') THEN
      SELECT FIRST 1 UID FROM TAB_Haigusleht WHERE Isik = :Isik AND Liik = :Tooliik AND Alates = :a AND Kuni = :k
        ORDER BY UID INTO :Tulemus;
    ELSE
      SELECT FIRST 1 UID FROM TAB_Puhkused WHERE Isik = :Isik AND Liik = :Tooliik AND Alates = :a AND Kuni = :k
        ORDER BY UID INTO :Tulemus;
  END

  IF (Tulemus IS NULL) THEN
  BEGIN
    IF (Haigusleht = 'T') THEN
      INSERT INTO TAB_Haigusleht (Isik, Liik, Alates, Kuni, ExtID, Jarg)
        VALUES (:Isik, :Tooliik, :a, :k, :Kood, :Eelmine) RETURNING UID INTO :Tulemus;
    ELSE
      INSERT INTO TAB_Puhkused (Isik, Liik, Alates, Kuni, ExtID)
        VALUES (:Isik, :Tooliik, :a, :k, :Kood) RETURNING UID INTO :Tulemus;
  END
  ELSE
  BEGIN
    IF (Haigusleht = 'T') THEN
    BEGIN
      SELECT Isik, Liik, Alates, Kuni FROM TAB_Haigusleht WHERE UID = :Tulemus
        INTO :VanaIsik, :VanaLiik, :VanaAlates, :VanaKuni;
      UPDATE TAB_Haigusleht SET Isik = :Isik, Liik = :Tooliik, Alates = :a, Kuni = :k, ExtID = :Kood, Jarg = :Eelmine
        WHERE UID = :Tulemus;
    END
    ELSE
    BEGIN
      SELECT Isik, Liik, Alates, Kuni FROM TAB_Puhkused WHERE UID = :Tulemus
        INTO :VanaIsik, :VanaLiik, :VanaAlates, :VanaKuni;
      UPDATE TAB_Puhkused SET Isik = :Isik, Liik = :Tooliik, Alates = :a, Kuni = :k, ExtID = :Kood
        WHERE UID = :Tulemus;
    END
    -- the record stands on its new range already, so only what nothing else covers goes
    EXECUTE PROCEDURE SYS_PuudumiseItemidMaha(:VanaIsik, :VanaLiik, :VanaAlates, :VanaKuni, :Haigusleht, NULL);
  END
  EXECUTE PROCEDURE SYS_PuudumiseItemid(:Isik, :Tooliik, :a, :k);
END^

CREATE PROCEDURE KustutaPuudumine (UID INTEGER, Isik INTEGER, Liik INTEGER, Alates INTEGER, Kuni INTEGER) AS
  DECLARE Haigusleht CHAR(1);
  DECLARE VanaIsik INTEGER;
  DECLARE VanaLiik INTEGER;
  DECLARE VanaAlates INTEGER;
  DECLARE VanaKuni INTEGER;
  DECLARE Leitud INTEGER;
BEGIN
  EXECUTE PROCEDURE SYS_PuudumiseTabel(:Liik) RETURNING_VALUES :Haigusleht;
  Leitud = NULL;
  IF (Haigusleht = 'T') THEN
    SELECT UID, Isik, Liik, Alates, Kuni FROM TAB_Haigusleht WHERE UID = :UID
      INTO :Leitud, :VanaIsik, :VanaLiik, :VanaAlates, :VanaKuni;
  ELSE
    SELECT UID, Isik, Liik, Alates, Kuni FROM TAB_Puhkused WHERE UID = :UID
      INTO :Leitud, :VanaIsik, :VanaLiik, :VanaAlates, :VanaKuni;
  IF (Leitud IS NULL) THEN EXCEPTION EXP_UM '@1@' || COALESCE(CAST(UID AS VARCHAR(11)), '') || '@';
  IF (Haigusleht = 'T') THEN
    DELETE FROM TAB_Haigusleht WHERE UID = :UID;
  ELSE
    DELETE FROM TAB_Puhkused WHERE UID = :UID;
  -- the record is gone, so every other record of either table still covers its days
  EXECUTE PROCEDURE SYS_PuudumiseItemidMaha(:VanaIsik, :VanaLiik, :VanaAlates, :VanaKuni, :Haigusleht, NULL);
  IF (Isik IS DISTINCT FROM VanaIsik OR Liik IS DISTINCT FROM VanaLiik OR Alates IS DISTINCT FROM VanaAlates
      OR Kuni IS DISTINCT FROM VanaKuni) THEN
    EXECUTE PROCEDURE SYS_PuudumiseItemidMaha(:Isik, :Liik, :Alates, :Kuni, :Haigusleht, NULL);
END^

SET TERM ; ^

-- The procedures write on behalf of any user who may change absences.
GRANT SELECT ON TAB_Tooleping TO PROCEDURE SYS_PuudumiseItemidMaha;
GRANT SELECT ON TAB_Puhkused TO PROCEDURE SYS_PuudumiseItemidMaha;
GRANT SELECT ON TAB_Haigusleht TO PROCEDURE SYS_PuudumiseItemidMaha;
GRANT SELECT, DELETE ON TAB_Graafik TO PROCEDURE SYS_PuudumiseItemidMaha;
GRANT SELECT ON TAB_Tooleping TO PROCEDURE SYS_PuudumiseItemid;
GRANT SELECT ON TAB_Tooliik TO PROCEDURE SYS_PuudumiseItemid;
GRANT SELECT, INSERT ON TAB_Graafik TO PROCEDURE SYS_PuudumiseItemid;
GRANT SELECT ON TAB_Tooliik TO PROCEDURE SYS_PuudumiseTabel;
GRANT EXECUTE ON PROCEDURE SYS_PuudumiseTabel TO PROCEDURE SalvestaPuudumine;
GRANT SELECT, INSERT, UPDATE ON TAB_Puhkused TO PROCEDURE SalvestaPuudumine;
GRANT SELECT, INSERT, UPDATE ON TAB_Haigusleht TO PROCEDURE SalvestaPuudumine;
GRANT EXECUTE ON PROCEDURE SYS_PuudumiseItemidMaha TO PROCEDURE SalvestaPuudumine;
GRANT EXECUTE ON PROCEDURE SYS_PuudumiseItemid TO PROCEDURE SalvestaPuudumine;
GRANT EXECUTE ON PROCEDURE SYS_PuudumiseTabel TO PROCEDURE KustutaPuudumine;
GRANT SELECT, DELETE ON TAB_Puhkused TO PROCEDURE KustutaPuudumine;
GRANT SELECT, DELETE ON TAB_Haigusleht TO PROCEDURE KustutaPuudumine;
GRANT EXECUTE ON PROCEDURE SYS_PuudumiseItemidMaha TO PROCEDURE KustutaPuudumine;

EXECUTE PROCEDURE SYS_GrantAdministrator;
