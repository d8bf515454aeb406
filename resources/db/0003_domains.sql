-- Column kinds shared by every table. A column's domain says what the program keeps in it.

-- A reference to another object: that object's UID.
CREATE DOMAIN DOM_FK AS INTEGER;

-- A date as the program's day number (day 0 = 1899-12-30); NULL = no date.
-- Statements compare these columns with day numbers written into their text and add
-- minutes / 1440 to them, so they hold the number itself, not a DATE.
CREATE DOMAIN DOM_INTDATE AS INTEGER;

-- A moment (date and time of day); NULL = none.
CREATE DOMAIN DOM_DATETIME AS TIMESTAMP;

-- A Boolean: "T" or "F".
CREATE DOMAIN DOM_BOOL AS CHAR(1) CHECK (VALUE IN ('T', 'F'));

-- An enumeration kept as its member name ("ggpfDefault", "calEaster", ...).
CREATE DOMAIN DOM_ENUM AS VARCHAR(31);

-- A colour as 0x00BBGGRR; 536870911 (0x1FFFFFFF) = no colour.
CREATE DOMAIN DOM_COLOR AS INTEGER;

-- Money and other fixed-point values with four decimals.
CREATE DOMAIN DOM_MONEY AS NUMERIC(18, 4);

-- A one-character bit set (its character code) kept by the database.
CREATE DOMAIN DOM_FLAGS AS CHAR(1);

-- Names, codes and free texts.
CREATE DOMAIN DOM_NAME AS VARCHAR(100);
CREATE DOMAIN DOM_CODE AS VARCHAR(40);
CREATE DOMAIN DOM_NOTE AS VARCHAR(1000);

-- A stream written by the program (settings, filter trees, report definitions).
CREATE DOMAIN DOM_STREAM AS BLOB SUB_TYPE 0;

-- Free text of any length.
CREATE DOMAIN DOM_TEXT AS BLOB SUB_TYPE 1;
