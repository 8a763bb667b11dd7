// The floor of the host's round trip: a program linked like widgethost that starts and exits.
int main() {
  return 0;
}
