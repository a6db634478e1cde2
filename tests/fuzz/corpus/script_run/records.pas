type
  TPoint = record
    X, Y: Integer;
    Name: string;
  end;
  TLine = record A, B: TPoint; end;
var p, q: TPoint; arr: array[0..2] of TPoint; d: array of TPoint; l: TLine; i: Integer;
procedure Move(var pt: TPoint; dx: Integer); begin pt.X := pt.X + dx; end;
function Sum(pt: TPoint): Integer; begin pt.Y := 1000; Result := pt.X + pt.Y; end;
function Make(x, y: Integer): TPoint; begin Result.X := x; Result.Y := y; end;
begin
  p.X := 1; p.Y := 2; p.Name := 'p';
  q := p; q.X := 10;
  WriteLn(IntToStr(p.X) + ' ' + IntToStr(q.X));
  arr[1] := p; p.X := 5; arr[1].Y := 7;
  WriteLn(IntToStr(arr[1].X) + ' ' + IntToStr(arr[1].Y) + ' ' + IntToStr(p.Y));
  Move(p, 3); WriteLn(p.X);
  WriteLn(Sum(p)); WriteLn(p.Y);
  SetLength(d, 2); d[1].X := 4; WriteLn(d[1].X + d[0].X);
  l.A.X := 3; l.B := Make(8, 9); WriteLn(l.A.X + l.B.Y);
  with p do begin X := 100; Inc(Y); end;
  WriteLn(IntToStr(p.X) + ',' + IntToStr(p.Y));
  Move(arr[2], 6); WriteLn(arr[2].X);
  WriteLn(p.Z);
end.
