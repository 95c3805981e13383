// Linked whole with one floor of the program; it never runs.
int main() {
    return 0;
}
