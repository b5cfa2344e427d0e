"""Drawing recipes, one module per family of pictures; names.tsv says which function draws what."""
