<?pas uses QOR.Query, VIX.Report, System.Data, vix.HTMLutils;
// The page frame: its keywords and the cell classes beyond the common style sheet.
const Keywords = 'graafik, muudatused, logi';
const ExtraStyle = 'td.L { background-color: #2EFE2E; }' + #10 + 'td.M { background-color: #F4FA58; }' + #10 + 'td.K { background-color: #FA5858; }' + #10;
?><?pas {$F vix_pagehead.pas} ?><?pas
// The schedule log's rows of a user or an employee: the chosen columns of each change.
var kasutaja := Report.GetParamValueAsBO('Kasutaja');
var tootaja := Report.GetParamValueAsBO('Tootaja') as TBOTooleping;
if (kasutaja = nil) and (tootaja = nil) then begin
  outErrorMsg('Kasutaja või töötaja parameeter peab olema täidetud!');
  PrintLn('</body></html>');
  Exit;
end;

// Numbers of a comma text (the values of a check list); anything else is left out.
function Numbers(text: String): array of Integer;
begin
  for var s in StrSplit(text, ',') do begin
    var n := StrToIntDef(Trim(s), -1);
    if n >= 0 then begin
      SetLength(Result, Length(Result) + 1);
      Result[High(Result)] := n;
    end;
  end;
end;

var db := DataBase.Create('QOR');
var alates: Integer := Report.GetParamValue('Alates');
var kuni: Integer := Report.GetParamValue('Kuni');
var muutuseAeg := VarToStr(Report.GetParamValue('KuupaevaSisu')) = '2';
var sql := 'SELECT ActionID, UserID, Op, Hetk,' + #13#10 +
           'GrItmID, Parent, Tooleping, Tooliik, Tasuliik, Allyksus, Kuupaev, AlgMinut, Kestus' + #13#10 +
           'FROM logGraafik(';
if tootaja <> nil then
  sql := sql + IntToStr(tootaja.Handle)
else
  sql := sql + 'NULL';
if muutuseAeg then
  sql := sql + ',NULL,NULL'
else
  sql := sql + ',' + IntToStr(alates) + ',' + IntToStr(kuni);
if kasutaja <> nil then
  sql := sql + ',' + IntToStr(kasutaja.Handle)
else
  sql := sql + ',NULL';
if muutuseAeg then
  sql := sql + ',''' + FormatDateTime('yyyy-mm-dd', alates) + ''',''' + FormatDateTime('yyyy-mm-dd', kuni + 1) + ''''
else
  sql := sql + ',NULL,NULL';
sql := sql + ')';
var ops := Numbers(VarToStr(Report.GetParamValue('Operatsioonid')));
var opText := '';
for var k := 0 to High(ops) do begin
  if k > 0 then
    opText := opText + ',';
  opText := opText + IntToStr(ops[k]);
end;
if Length(ops) = 1 then
  sql := sql + ' where(Op = ' + opText + ')'
else if Length(ops) = 2 then
  sql := sql + ' where(Op in(' + opText + '))';
if VarToStr(Report.GetParamValue('Sorteeri')) = '2' then
  sql := sql + ' order by Hetk ASC, GrItmID'
else
  sql := sql + ' order by GrItmID, Hetk ASC';

const VeeruNimed: array[0..12] of String = ('AID', 'Kasutaja', 'Op', 'Operatsiooni aeg', 'GID', 'PID', 'Töötaja',
  'Tegevus', 'Tasuliik', 'Allüksus', 'Kuupäev', 'Algkell', 'Kestus');
var veerg: array[0..12] of Boolean;
var valitud: array of String;
for var n in Numbers(VarToStr(Report.GetParamValue('veerud'))) do
  if n <= 12 then
    veerg[n] := True;
for var k := 0 to 12 do
  if veerg[k] then begin
    SetLength(valitud, Length(valitud) + 1);
    valitud[High(valitud)] := VeeruNimed[k];
  end;

// The program's users by identity, read once.
var kasutajaId: array of Integer;
var nimed: array of String;
var u := db.Query('select UID, UserName from SYS_User');
while u.Step do begin
  SetLength(kasutajaId, Length(kasutajaId) + 1);
  SetLength(nimed, Length(nimed) + 1);
  kasutajaId[High(kasutajaId)] := u.AsInteger(0);
  nimed[High(nimed)] := Trim(u.AsString(1));
end;
u.Close;

function KasutajaNimi(id: Integer): String;
begin
  for var k := 0 to High(kasutajaId) do
    if kasutajaId[k] = id then
      Exit(nimed[k]);
  Result := IntToStr(id);
end;

// The employee of a contract: first and last name and the contract; "? " + id when gone.
var viimaneLeping := -1;
var viimaneTootaja := '';
function TootajaTekst(id: Integer): String;
begin
  if id = viimaneLeping then
    Exit(viimaneTootaja);
  viimaneLeping := id;
  var q := db.Query('select count(*) from TAB_Tooleping where UID = ?', [id]);
  q.Step;
  var olemas := q.AsInteger(0) > 0;
  q.Close;
  if not olemas then
    viimaneTootaja := '? ' + IntToStr(id)
  else begin
    var c := TBOTooleping.Create(id);
    var i := c.GetIsik;
    var kirjeldus := c.GetDescription;
    viimaneTootaja := '';
    // The contract's description names its person when the user's fields show the name:
    // the name is then not written twice.
    if i <> nil then begin
      var nimi := Trim(i.GetEesnimi + ' ' + i.GetPerenimi);
      if Pos(nimi, kirjeldus) <> 1 then
        viimaneTootaja := nimi + ' ';
    end;
    viimaneTootaja := viimaneTootaja + kirjeldus;
  end;
  Result := viimaneTootaja;
end;

function Kirjeldus(classID, id: Integer; isNull: Boolean): String;
begin
  Result := '';
  if not isNull then begin
    var bo := vixDatabase.GetBObyHandle(classID, id);
    if bo <> nil then
      Result := bo.GetDescription;
  end;
end;

function Lahter(text: String): String;
begin
  Result := '<td>' + HtmlEncode(text) + '</td>';
end;

function Arv(ds: DataSet; i: Integer): String;
begin
  if ds.IsNull(i) then
    Result := '<td class="ra"></td>'
  else
    Result := '<td class="ra">' + IntToStr(ds.AsInteger(i)) + '</td>';
end;

function Votmega(key, text: String): String;
begin
  Result := '<td sorttable_customkey="' + key + '">' + HtmlEncode(text) + '</td>';
end;

const OpKlass: array[1..3] of String = ('L', 'M', 'K');
table_Start(valitud);
var ds := db.Query(sql);
while ds.Step do begin
  var rida := '<tr>';
  if veerg[0] then
    rida := rida + Arv(ds, 0);
  if veerg[1] then begin
    if ds.IsNull(1) then
      rida := rida + '<td></td>'
    else
      rida := rida + Lahter(KasutajaNimi(ds.AsInteger(1)));
  end;
  if veerg[2] then begin
    var op := ds.AsInteger(2);
    if (op >= 1) and (op <= 3) then
      rida := rida + '<td class="' + OpKlass[op] + '">' + OpKlass[op] + '</td>'
    else
      rida := rida + '<td></td>';
  end;
  if veerg[3] then
    rida := rida + Votmega(InvariantFloatToStr(ds.AsFloat(3)), ds.AsString(3));
  if veerg[4] then
    rida := rida + Arv(ds, 4);
  if veerg[5] then
    rida := rida + Arv(ds, 5);
  if veerg[6] then begin
    if tootaja <> nil then
      rida := rida + Lahter(TootajaTekst(tootaja.Handle))
    else
      rida := rida + Lahter(TootajaTekst(ds.AsInteger(6)));
  end;
  if veerg[7] then
    rida := rida + Lahter(Kirjeldus(vixDatabase.VIX_BO_Tooliik, ds.AsInteger(7), ds.IsNull(7)));
  if veerg[8] then
    rida := rida + Lahter(Kirjeldus(vixDatabase.VIX_BO_Tasuliik, ds.AsInteger(8), ds.IsNull(8)));
  if veerg[9] then
    rida := rida + Lahter(Kirjeldus(vixDatabase.VIX_BO_Allyksus, ds.AsInteger(9), ds.IsNull(9)));
  if veerg[10] then
    rida := rida + Votmega(IntToStr(ds.AsInteger(10)), FormatDateTime('dd.mm.yyyy', ds.AsInteger(10)));
  if veerg[11] then
    rida := rida + Votmega(IntToStr(ds.AsInteger(11)), vix_FormatMinutes(ds.AsInteger(11)));
  if veerg[12] then
    rida := rida + Votmega(IntToStr(ds.AsInteger(12)), vix_FormatMinutes(ds.AsInteger(12)));
  PrintLn(rida + '</tr>');
end;
PrintLn('</tbody></table>');
?>
</body>
</html>
