begin
  x := (1 + ;
  y := [1..;
end