<?pas uses QOR.Query, VIX.Report, System.Data, vix.HTMLutils;
// The page frame: its keywords and the cell classes beyond the common style sheet.
const Keywords = 'kasutajad, sisenemised, logi';
const ExtraStyle = '';
?><?pas {$F vix_pagehead.pas} ?><?pas
// One row per connection: its login (Olek 1) and logout (Olek 0), read in the order of
// user, connection and state (a login before its logout).
var db := DataBase.Create('QOR');

function UserName(id: Integer): String;
begin
  Result := '';
  var u := db.Query('select UserName from SYS_User where UID = ?', [id]);
  if u.Step then
    Result := Trim(u.AsString(0));
  u.Close;
end;

function TimeCell(text, key: String): String;
begin
  if key = '' then
    Result := '<td></td>'
  else
    Result := '<td sorttable_customkey="' + key + '">' + HtmlEncode(text) + '</td>';
end;

procedure WriteRow(ip, con, prc, inText, inKey, outText, outKey: String);
begin
  PrintLn('<tr><td>' + HtmlEncode(ip) + '</td><td class="ra">' + con + '</td><td>' + HtmlEncode(prc) + '</td>' +
          TimeCell(inText, inKey) + TimeCell(outText, outKey) + '</tr>');
end;

// The login waiting for its logout.
var waiting := False;
var wIP, wPrc, wText, wKey: String;
var wCon: Integer;
var wHetk: Float;

procedure FlushLogin;
begin
  if waiting then
    WriteRow(wIP, IntToStr(wCon), wPrc, wText, wKey, '', '');
  waiting := False;
end;

var alates: Integer := Report.GetParamValue('Alates');
var kuni: Integer := Report.GetParamValue('Kuni');
var kasutaja := Report.GetParamValueAsBO('Kasutaja');
var sql := 'select UserID, ClientIP, ConID, Olek, Rem_Prc, Hetk from LOG_InOut' + #13#10 +
           'where(? <= Hetk)and(Hetk < ?)';
if kasutaja <> nil then
  sql := sql + #13#10 + 'and(UserID = ?)';
sql := sql + #13#10 + 'order by UserID, ConID, Olek DESC';
var ds: DataSet;
if kasutaja <> nil then
  ds := db.Query(sql, [alates, kuni + 1, kasutaja.Handle])
else
  ds := db.Query(sql, [alates, kuni + 1]);

var started := False;
var user := 0;
while ds.Step do begin
  var id := ds.AsInteger(0);
  var con := ds.AsInteger(2);
  if (not started) or (id <> user) then begin
    FlushLogin;
    if started then
      PrintLn('</tbody></table><br>');
    started := True;
    user := id;
    PrintLn('<p>Kasutaja: ' + HtmlEncode(UserName(id)) + ' (' + IntToStr(id) + ')</p>');
    table_Start(['arvuti', 'Sessioon', 'Programm', 'Sisenes', 'Väljus']);
  end else if waiting and (con <> wCon) then
    FlushLogin;
  var hetk := ds.AsFloat(5);
  if ds.AsInteger(3) = 1 then begin
    FlushLogin;
    waiting := True;
    wIP := ds.AsString(1);
    wCon := con;
    wPrc := ds.AsString(4);
    wText := ds.AsString(5);
    wKey := InvariantFloatToStr(hetk);
    wHetk := hetk;
  end else if waiting then begin
    // The connection's logout: listed unless it came at the very moment of the login.
    waiting := False;
    if hetk <> wHetk then
      WriteRow(wIP, IntToStr(con), wPrc, wText, wKey, ds.AsString(5), InvariantFloatToStr(hetk));
  end else
    WriteRow('', '', '', '', '', ds.AsString(5), InvariantFloatToStr(hetk));
end;
FlushLogin;
if started then
  PrintLn('</tbody></table><br>');
?>
</body>
</html>
