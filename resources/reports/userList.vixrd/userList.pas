<?pas uses QOR.Query, VIX.Report, System.Data, vix.HTMLutils; ?><!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01//EN" "http://www.w3.org/TR/html4/strict.dtd">
<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=utf-8">
<meta name="description" content="<?pas= HtmlEncode(Report.ReportName) ?>">
<meta name="keywords" content="kasutajad, rollid">
<meta name="author" content="QOR">
<meta name="generator" content="QOR aruandegeneraator">
<script type="text/javascript" src="<?pas= Report.GetItemPath('vix_sorttable.js') ?>"></script>
<style type="text/css">
<?pas {$F vix_comn.css} ?>
</style>
<title><?pas= HtmlEncode(Report.ReportName) ?></title>
<!-- <?pas= IntToStr(TVIXReport.EngineVersion) + ' ' + VarToStr(Report.GetParamValue(repParam.dwsVersion)) + ' ' + Report.GetParamValue('[report].changed') ?> -->
</head>
<body>
<h1><?pas= HtmlEncode(Report.ReportName) ?></h1>
<?pas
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
