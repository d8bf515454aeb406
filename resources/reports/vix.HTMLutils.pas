unit vix.HTMLutils;

// HTML pieces the built-in reports share.

interface

// Opens a table (of class "sortable" when asked): a header row of the given captions and
// an open body; the caller writes the rows and closes the body and the table.
procedure table_Start(headers: array of String; sortable: Boolean = True);
// An error box: a div of class "msgErr" with the message.
procedure outErrorMsg(Msg: String);

implementation

procedure table_Start(headers: array of String; sortable: Boolean = True);
begin
  if sortable then
    Print('<table class="sortable">')
  else
    Print('<table>');
  Print('<thead><tr>');
  for var k := 0 to High(headers) do
    Print('<th>' + HtmlEncode(headers[k]) + '</th>');
  PrintLn('</tr></thead><tbody>');
end;

procedure outErrorMsg(Msg: String);
begin
  PrintLn('<div class="msgErr">' + HtmlEncode(Msg) + '</div>');
end;

end.
