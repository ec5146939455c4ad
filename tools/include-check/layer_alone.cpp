// Linked with one layer's library whole and what that library links: it builds only when
// every symbol of the layer is found in the layer or below it.
int main() { return 0; }
