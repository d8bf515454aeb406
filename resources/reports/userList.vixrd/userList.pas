<?pas uses QOR.Query, VIX.Report, System.Data, vix.HTMLutils;
// The page frame: its keywords and the cell classes beyond the common style sheet.
const Keywords = 'kasutajad, rollid';
const ExtraStyle = '';
?><?pas {$F vix_pagehead.pas} ?><?pas
Report.SetProgressMsg('Alustan aruande koostamist...');
var sysUsers: Boolean;
sysUsers := Report.GetParamValue('SysUsers');
table_Start(['Kasutajanimi', 'Roll']);
var ds := DataBase.Create('QOR').Query('select uid from SYS_USER order by USERNAME');
while ds.Step do begin
  var id := ds.AsInteger(0);
  if (id < 20) and not sysUsers then continue;
  var u := vixDatabase.GetBObyHandle(vixDatabase.VIX_BO_Kasutaja, id) as TBOKasutaja;
  var roll := '';
  if u.GetRoll <> nil then roll := u.GetRoll.GetNimi;
  PrintLn('<tr><td>' + HtmlEncode(u.GetNimi) + '</td><td>' + HtmlEncode(roll) + '</td></tr>');
end;
PrintLn('</tbody></table>');
Report.SetProgressMsg('Valmis!');
?>
</body>
</html>
