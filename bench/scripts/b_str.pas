{ (b) string building: 200,000 appends of 'item<i>;' with naive S := S + ..., total length,
  then 100,000 Pos calls on a fixed ASCII HTML line; sum of 1-based positions. }
program b_str;
uses SysUtils;
const
  Line = '<p class="lead">Some text <a href="/artykuly/123/strona.html" title="Tytul">link</a> and more text.</p>';
  Needles: array[0..3] of string = ('class', 'href', '</a>', 'more');
var i, j: LongInt; s: string; acc: Int64;
begin
  s := '';
  for i := 1 to 200000 do s := s + 'item' + IntToStr(i) + ';';
  acc := 0;
  for j := 1 to 100000 do acc := acc + Pos(Needles[j mod 4], Line);
  WriteLn(Length(s), ' ', acc);
end.
