function nazwa(argument) {
  return argument;
}
