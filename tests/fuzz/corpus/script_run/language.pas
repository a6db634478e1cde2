program Seeds;
uses SysUtils, Classes;
const N = 5; Names: array[0..2] of string = ('a', 'b', 'c');
type TColour = (cRed, cGreen, cBlue); TSet = set of Char;
var i, j: Integer; b: Byte; s: string; c: Char; cs: TSet; d: array of Integer; v: Variant; L: TStringList;
function Fact(n: Integer): Int64; begin if n <= 1 then Result := 1 else Result := n * Fact(n - 1); end;
function F(a: Integer): string; overload; begin Result := 'int'; end;
function F(a: string): string; overload; begin Result := 'str'; end;
begin
  for i := 1 to N do s := s + Names[i mod 3] + IntToStr(Fact(i));
  b := 250; Inc(b, 10); c := 'a'; Inc(c); cs := ['a'..'f']; Include(cs, 'z');
  i := High(Integer); Inc(i); j := Ord(High(TColour)) + Integer('A') + Byte(300);
  SetLength(d, 3); d[2] := Abs(-7) + Sqr(3);
  v := VarArrayOf([1, 'x', [2, 3]]);
  L := TStringList.Create;
  try L.Add(s); L.Values['k'] := Format('%d-%s', [i, F(j) + F('x')]);
  except on E: Exception do WriteLn(E.Message); end;
  L.Free;
  case j mod 3 of 0: WriteLn('zero'); 1..2: WriteLn('more'); end;
  while j > 0 do begin j := j div 2; if c in cs then Continue; end;
  repeat Dec(i) until i < 0;
  with L do ;
  WriteLn(s, b, c, i, j, d[2], Succ(cGreen), Pred('b'), 1 + 2 * 3 - 4 div 2 mod 3 shl 1 xor 5);
  Result := (1 = 1) and not (2 > 3) or False;
end.
