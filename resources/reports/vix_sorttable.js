// A click on a header cell of a table of class "sortable" sorts the table's body rows by
// that column: by the cell's "sorttable_customkey" attribute, else its text; numerically
// when both keys are numbers ("." decimals). A second click on the same column reverses
// the order. The rows are striped "even" and "odd" again.
(function () {
  function keyOf(row, column) {
    var cell = row.cells[column];
    if (!cell) return '';
    var custom = cell.getAttribute('sorttable_customkey');
    return custom !== null ? custom : (cell.textContent || cell.innerText || '').trim();
  }
  function isNumber(text) {
    return /^-?\d+(\.\d+)?$/.test(text);
  }
  function compare(a, b) {
    if (isNumber(a) && isNumber(b)) return parseFloat(a) - parseFloat(b);
    return a < b ? -1 : a > b ? 1 : 0;
  }
  function stripe(body) {
    for (var k = 0; k < body.rows.length; k++) body.rows[k].className = k % 2 === 0 ? 'even' : 'odd';
  }
  function sortBy(table, column) {
    var body = table.tBodies[0];
    if (!body) return;
    var reverse = table.getAttribute('data-sorted') === String(column);
    var rows = Array.prototype.slice.call(body.rows);
    rows.sort(function (a, b) { return compare(keyOf(a, column), keyOf(b, column)); });
    if (reverse) rows.reverse();
    for (var k = 0; k < rows.length; k++) body.appendChild(rows[k]);
    table.setAttribute('data-sorted', reverse ? '' : String(column));
    stripe(body);
  }
  function init() {
    var tables = document.getElementsByTagName('table');
    for (var t = 0; t < tables.length; t++) {
      var table = tables[t];
      if (!/(^|\s)sortable(\s|$)/.test(table.className) || !table.tHead) continue;
      var cells = table.tHead.rows[0].cells;
      for (var c = 0; c < cells.length; c++)
        cells[c].onclick = (function (tb, column) { return function () { sortBy(tb, column); }; })(table, c);
      if (table.tBodies[0]) stripe(table.tBodies[0]);
    }
  }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', init);
  else init();
})();
