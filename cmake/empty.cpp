// Keeps a layer library non-empty while its folders have no sources yet.
