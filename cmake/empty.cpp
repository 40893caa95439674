// Keeps the game library non-empty while only part of the tree is built.
