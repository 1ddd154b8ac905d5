NAME          BLEND
ROWS
 G  N
 G  P
 G  K
 G  S
 G  CA
 G  MG
 E  WT
 N  COST
 N  PRICE
COLUMNS
*234567890123456789012345678901234567890123456789012345678901
    UREA      N             0.460000   WT            1.000000   
    UREA      COST        565.000000   PRICE         0.000000   
    AMSUL     N             0.210000   S             0.240000   
    AMSUL     WT            1.000000   COST        385.000000   
    AMSUL     PRICE         0.000000
    AN        N             0.340000   WT            1.000000   
    AN        COST        490.000000   PRICE         0.000000   
    DAP       N             0.180000   P             0.460000   
    DAP       WT            1.000000   COST        735.000000   
    DAP       PRICE         0.000000
    MAP       N             0.110000   P             0.520000   
    MAP       WT            1.000000   COST        760.000000   
    MAP       PRICE         0.000000
    TSP       P             0.460000   CA            0.150000   
    TSP       WT            1.000000   COST        620.000000   
    TSP       PRICE         0.000000
    POTASH    K             0.600000   WT            1.000000   
    POTASH    COST        445.000000   PRICE         0.000000   
    SOP       K             0.500000   S             0.170000   
    SOP       WT            1.000000   COST        780.000000   
    SOP       PRICE         0.000000
    KMAG      K             0.220000   S             0.220000   
    KMAG      MG            0.110000   WT            1.000000   
    KMAG      COST        530.000000   PRICE         0.000000   
    DOLOLIME  CA            0.210000   MG            0.120000   
    DOLOLIME  WT            1.000000   COST         48.000000   
    DOLOLIME  PRICE         0.000000
    FILLER    CA            0.340000   WT            1.000000   
    FILLER    COST         32.000000   PRICE         0.000000   
    PRODUCT   WT           -1.000000   COST          0.000000   
    PRODUCT   PRICE         0.000000
*234567890123456789012345678901234567890123456789012345678901
RHS
    RHS1      N             0.100000   
    RHS1      P             0.100000   
    RHS1      K             0.100000   
    RHS1      S             0.020000   
BOUNDS
 LO BND1      PRODUCT       1.000000   
 UP BND1      PRODUCT       1.000000   
ENDATA
ROWSCALE
*234567890123456789012345678901234567890123456789012345678901
    N         T   F     100.000000    00 Nitrogen
    P         T   F     100.000000    00 Phosphate
    K         T   F     100.000000    00 Potash
    S         T   F     100.000000    00 Sulfur
    CA        F   F     100.000000    00 Calcium
    MG        F   F     100.000000    00 Magnesium
    WT        F   F       1.000000    00 Weight
COLSCALE
*234567890123456789012345678901234567890123456789012345678901
    UREA      F   F    2000.000000    00 Urea 46-0-0
    AMSUL     F   F    2000.000000    00 Ammonium sulfate 21-0-0-24S
    AN        F   F    2000.000000    00 Ammonium nitrate 34-0-0
    DAP       F   F    2000.000000    00 Diammonium phosphate 18-46-0
    MAP       F   F    2000.000000    00 Monoammonium phosphate 11-52-0
    TSP       F   F    2000.000000    00 Triple superphosphate 0-46-0
    POTASH    F   F    2000.000000    00 Muriate of potash 0-0-60
    SOP       F   F    2000.000000    00 Sulfate of potash 0-0-50-17S
    KMAG      F   F    2000.000000    00 Sul-Po-Mag 0-0-22-22S-11Mg
    DOLOLIME  F   F    2000.000000    00 Dolomitic lime
    FILLER    F   F    2000.000000    00 Filler (granular limestone)
    PRODUCT   F   F       1.000000    00 Product
ENDSCALE
