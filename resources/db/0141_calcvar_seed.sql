-- The program's calculated variable of the vacation items (102). Its condition (BLR, an
-- employee filter stream) is one term: the activity class of a schedule item equals 1
-- (tlPuhkus), i.e. fmoGrItem fopTooliigiKlass ftoEq 1.
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source, BLR)
  VALUES (102, 'Puhkused', 0, 0, 'cvsGraafik', x'03010000000100000000030001000000041a01');
