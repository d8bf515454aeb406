<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01//EN" "http://www.w3.org/TR/html4/strict.dtd">
<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=utf-8">
<meta name="description" content="<?pas= HtmlEncode(Report.ReportName) ?>">
<meta name="keywords" content="<?pas= HtmlEncode(Keywords) ?>">
<meta name="author" content="QOR">
<meta name="generator" content="QOR aruandegeneraator">
<script type="text/javascript" src="<?pas= HtmlEncode(Report.GetItemPath('vix_sorttable.js')) ?>"></script>
<style type="text/css">
<?pas {$F vix_comn.css} ?>
<?pas Print(ExtraStyle); ?></style>
<title><?pas= HtmlEncode(Report.ReportName) ?></title>
<!-- <?pas= IntToStr(TVIXReport.EngineVersion) + ' ' + VarToStr(Report.GetParamValue(repParam.dwsVersion)) + ' ' + Report.GetParamValue('[report].changed') ?> -->
</head>
<body>
<h1><?pas= HtmlEncode(Report.ReportName) ?></h1>
