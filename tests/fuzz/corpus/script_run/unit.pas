unit U;
interface
implementation
function main: Integer;
begin Result := 5; end;
end.