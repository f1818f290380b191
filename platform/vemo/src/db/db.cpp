// SQL layer over SQLite.
