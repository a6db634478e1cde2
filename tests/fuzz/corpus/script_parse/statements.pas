var i: Integer; s: string; L: TStringList;
begin
  with L do try for i := 10 downto 1 do if i in [2..4] then Continue else Add(s) finally Free end;
  case s[1] of 'a'..'c', 'x': s := s + #13#10 + #$41'b'; else raise Exception.CreateFmt('%d', [i]) end;
  repeat Dec(i) until (i < 0) or not (i >= 5) and (s <> '');
  try Exit except on E: EConvertError do WriteLn(E.Message); on Exception do raise; else ; end;
  Result := (i shl 2 shr 1 xor $FF mod 7 div 3) / 2.5e-3 - -1 + +2;
end.
