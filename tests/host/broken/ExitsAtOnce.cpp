// An extension that ends before it answers anything.
int main() {
  return 3;
}
