unit Decls;
interface
uses Classes;
type
  TKind = (kOne, kTwo, kThree);
  TKinds = set of TKind;
  TRange = 1..10;
  TCell = packed record Row, Col: Integer; Text: string; Marks: array[0..3] of Byte; end;
  TGrid = array[1..3, 1..3] of TCell;
const
  Max = High(TRange) * 2;
  Names: array[0..1] of string = ('a', 'b');
function Area(const c: TCell; out n: Integer): Int64; overload;
function Area(k: TKind): Int64; overload;
implementation
function Area(const c: TCell; out n: Integer): Int64;
  procedure Inner; begin n := c.Row; end;
begin Inner; Result := c.Row * c.Col; end;
function Area(k: TKind): Int64; begin Result := Ord(k); end;
initialization
finalization
end.
