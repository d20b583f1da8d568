' 32MX150F128B device module: registers, bits, CONFIG settings and device facts.
' Registers at their KSEG1 addresses from the PIC32MX1xx/2xx 28-pin (DS60001168) data sheet;
' RAM from $A0000000, as the kit's linker scripts place it.

' device facts
#variable _core = 32
#variable _maxram = 32768
#variable _maxrom = 131072
#variable _ramstart = $A0000000
#variable _ports = 2
#variable _adc = 10
#variable _adres = 10
#variable _usart = 2
#variable _spi = 2
#variable _eeprom = 0
#variable _maxclock = 50000000

Module PIC32MX150F128B

' special-function registers
System ANSELA As UInteger Volatile Absolute $BF886000
System ANSELACLR As UInteger Volatile Absolute $BF886004
System ANSELASET As UInteger Volatile Absolute $BF886008
System ANSELAINV As UInteger Volatile Absolute $BF88600C
System TRISA As UInteger Volatile Absolute $BF886010
System TRISACLR As UInteger Volatile Absolute $BF886014
System TRISASET As UInteger Volatile Absolute $BF886018
System TRISAINV As UInteger Volatile Absolute $BF88601C
System Port PORTA As UInteger Volatile Absolute $BF886020
System PORTACLR As UInteger Volatile Absolute $BF886024
System PORTASET As UInteger Volatile Absolute $BF886028
System PORTAINV As UInteger Volatile Absolute $BF88602C
System Port LATA As UInteger Volatile Absolute $BF886030
System LATACLR As UInteger Volatile Absolute $BF886034
System LATASET As UInteger Volatile Absolute $BF886038
System LATAINV As UInteger Volatile Absolute $BF88603C
System ODCA As UInteger Volatile Absolute $BF886040
System ODCACLR As UInteger Volatile Absolute $BF886044
System ODCASET As UInteger Volatile Absolute $BF886048
System ODCAINV As UInteger Volatile Absolute $BF88604C
System CNPUA As UInteger Volatile Absolute $BF886050
System CNPDA As UInteger Volatile Absolute $BF886060
System CNCONA As UInteger Volatile Absolute $BF886070
System CNENA As UInteger Volatile Absolute $BF886080
System CNSTATA As UInteger Volatile Absolute $BF886090
System ANSELB As UInteger Volatile Absolute $BF886100
System ANSELBCLR As UInteger Volatile Absolute $BF886104
System ANSELBSET As UInteger Volatile Absolute $BF886108
System ANSELBINV As UInteger Volatile Absolute $BF88610C
System TRISB As UInteger Volatile Absolute $BF886110
System TRISBCLR As UInteger Volatile Absolute $BF886114
System TRISBSET As UInteger Volatile Absolute $BF886118
System TRISBINV As UInteger Volatile Absolute $BF88611C
System Port PORTB As UInteger Volatile Absolute $BF886120
System PORTBCLR As UInteger Volatile Absolute $BF886124
System PORTBSET As UInteger Volatile Absolute $BF886128
System PORTBINV As UInteger Volatile Absolute $BF88612C
System Port LATB As UInteger Volatile Absolute $BF886130
System LATBCLR As UInteger Volatile Absolute $BF886134
System LATBSET As UInteger Volatile Absolute $BF886138
System LATBINV As UInteger Volatile Absolute $BF88613C
System ODCB As UInteger Volatile Absolute $BF886140
System ODCBCLR As UInteger Volatile Absolute $BF886144
System ODCBSET As UInteger Volatile Absolute $BF886148
System ODCBINV As UInteger Volatile Absolute $BF88614C
System CNPUB As UInteger Volatile Absolute $BF886150
System CNPDB As UInteger Volatile Absolute $BF886160
System CNCONB As UInteger Volatile Absolute $BF886170
System CNENB As UInteger Volatile Absolute $BF886180
System CNSTATB As UInteger Volatile Absolute $BF886190
System OSCCON As UInteger Volatile Absolute $BF80F000
System OSCTUN As UInteger Volatile Absolute $BF80F010
System SYSKEY As UInteger Volatile Absolute $BF80F230
System RCON As UInteger Volatile Absolute $BF80F600
System RSWRST As UInteger Volatile Absolute $BF80F610
System WDTCON As UInteger Volatile Absolute $BF800000
System RTCCON As UInteger Volatile Absolute $BF800200
System T1CON As UInteger Volatile Absolute $BF800600
System TMR1 As UInteger Volatile Absolute $BF800610
System PR1 As UInteger Volatile Absolute $BF800620
System T2CON As UInteger Volatile Absolute $BF800800
System TMR2 As UInteger Volatile Absolute $BF800810
System PR2 As UInteger Volatile Absolute $BF800820
System T3CON As UInteger Volatile Absolute $BF800A00
System TMR3 As UInteger Volatile Absolute $BF800A10
System PR3 As UInteger Volatile Absolute $BF800A20
System T4CON As UInteger Volatile Absolute $BF800C00
System TMR4 As UInteger Volatile Absolute $BF800C10
System PR4 As UInteger Volatile Absolute $BF800C20
System T5CON As UInteger Volatile Absolute $BF800E00
System TMR5 As UInteger Volatile Absolute $BF800E10
System PR5 As UInteger Volatile Absolute $BF800E20
System U1MODE As UInteger Volatile Absolute $BF806000
System U1STA As UInteger Volatile Absolute $BF806010
System U1TXREG As UInteger Volatile Absolute $BF806020
System U1RXREG As UInteger Volatile Absolute $BF806030
System U1BRG As UInteger Volatile Absolute $BF806040
System U2MODE As UInteger Volatile Absolute $BF806200
System U2STA As UInteger Volatile Absolute $BF806210
System U2TXREG As UInteger Volatile Absolute $BF806220
System U2RXREG As UInteger Volatile Absolute $BF806230
System U2BRG As UInteger Volatile Absolute $BF806240
System SPI1CON As UInteger Volatile Absolute $BF805800
System SPI1STAT As UInteger Volatile Absolute $BF805810
System SPI1BUF As UInteger Volatile Absolute $BF805820
System SPI1BRG As UInteger Volatile Absolute $BF805830
System SPI2CON As UInteger Volatile Absolute $BF805A00
System SPI2STAT As UInteger Volatile Absolute $BF805A10
System SPI2BUF As UInteger Volatile Absolute $BF805A20
System SPI2BRG As UInteger Volatile Absolute $BF805A30
System AD1CON1 As UInteger Volatile Absolute $BF809000
System AD1CON2 As UInteger Volatile Absolute $BF809010
System AD1CON3 As UInteger Volatile Absolute $BF809020
System AD1CHS As UInteger Volatile Absolute $BF809040
System AD1CSSL As UInteger Volatile Absolute $BF809050
System ADC1BUF0 As UInteger Volatile Absolute $BF809070
System ADC1BUF1 As UInteger Volatile Absolute $BF809080
System ADC1BUF2 As UInteger Volatile Absolute $BF809090
System ADC1BUF3 As UInteger Volatile Absolute $BF8090A0
System ADC1BUF4 As UInteger Volatile Absolute $BF8090B0
System ADC1BUF5 As UInteger Volatile Absolute $BF8090C0
System ADC1BUF6 As UInteger Volatile Absolute $BF8090D0
System ADC1BUF7 As UInteger Volatile Absolute $BF8090E0
System ADC1BUF8 As UInteger Volatile Absolute $BF8090F0
System ADC1BUF9 As UInteger Volatile Absolute $BF809100
System ADC1BUFA As UInteger Volatile Absolute $BF809110
System ADC1BUFB As UInteger Volatile Absolute $BF809120
System ADC1BUFC As UInteger Volatile Absolute $BF809130
System ADC1BUFD As UInteger Volatile Absolute $BF809140
System ADC1BUFE As UInteger Volatile Absolute $BF809150
System ADC1BUFF As UInteger Volatile Absolute $BF809160
System INTCON As UInteger Volatile Absolute $BF881000
System INTSTAT As UInteger Volatile Absolute $BF881010
System IPTMR As UInteger Volatile Absolute $BF881020
System IFS0 As UInteger Volatile Absolute $BF881030
System IFS1 As UInteger Volatile Absolute $BF881040
System IEC0 As UInteger Volatile Absolute $BF881050
System IEC1 As UInteger Volatile Absolute $BF881060
System IPC0 As UInteger Volatile Absolute $BF881070
System IPC1 As UInteger Volatile Absolute $BF881080
System IPC2 As UInteger Volatile Absolute $BF881090
System IPC3 As UInteger Volatile Absolute $BF8810A0
System IPC4 As UInteger Volatile Absolute $BF8810B0
System IPC5 As UInteger Volatile Absolute $BF8810C0
System IPC6 As UInteger Volatile Absolute $BF8810D0
System IPC7 As UInteger Volatile Absolute $BF8810E0
System IPC8 As UInteger Volatile Absolute $BF8810F0
System IPC9 As UInteger Volatile Absolute $BF881100
System IPC10 As UInteger Volatile Absolute $BF881110
System BMXCON As UInteger Volatile Absolute $BF882000
System CHECON As UInteger Volatile Absolute $BF884000
System OC1CON As UInteger Volatile Absolute $BF803000
System OC1R As UInteger Volatile Absolute $BF803010
System OC1RS As UInteger Volatile Absolute $BF803020
System OC2CON As UInteger Volatile Absolute $BF803200
System OC2R As UInteger Volatile Absolute $BF803210
System OC2RS As UInteger Volatile Absolute $BF803220
System OC3CON As UInteger Volatile Absolute $BF803400
System OC3R As UInteger Volatile Absolute $BF803410
System OC3RS As UInteger Volatile Absolute $BF803420
System OC4CON As UInteger Volatile Absolute $BF803600
System OC4R As UInteger Volatile Absolute $BF803610
System OC4RS As UInteger Volatile Absolute $BF803620
System OC5CON As UInteger Volatile Absolute $BF803800
System OC5R As UInteger Volatile Absolute $BF803810
System OC5RS As UInteger Volatile Absolute $BF803820
System INT1R As UInteger Volatile Absolute $BF80FA04
System INT2R As UInteger Volatile Absolute $BF80FA08
System INT3R As UInteger Volatile Absolute $BF80FA0C
System INT4R As UInteger Volatile Absolute $BF80FA10
System T2CKR As UInteger Volatile Absolute $BF80FA18
System T3CKR As UInteger Volatile Absolute $BF80FA1C
System T4CKR As UInteger Volatile Absolute $BF80FA20
System T5CKR As UInteger Volatile Absolute $BF80FA24
System IC1R As UInteger Volatile Absolute $BF80FA28
System IC2R As UInteger Volatile Absolute $BF80FA2C
System IC3R As UInteger Volatile Absolute $BF80FA30
System IC4R As UInteger Volatile Absolute $BF80FA34
System IC5R As UInteger Volatile Absolute $BF80FA38
System OCFAR As UInteger Volatile Absolute $BF80FA48
System U1RXR As UInteger Volatile Absolute $BF80FA50
System U1CTSR As UInteger Volatile Absolute $BF80FA54
System U2RXR As UInteger Volatile Absolute $BF80FA58
System U2CTSR As UInteger Volatile Absolute $BF80FA5C
System SDI1R As UInteger Volatile Absolute $BF80FA84
System SS1R As UInteger Volatile Absolute $BF80FA88
System SDI2R As UInteger Volatile Absolute $BF80FA90
System SS2R As UInteger Volatile Absolute $BF80FA94
System REFCLKIR As UInteger Volatile Absolute $BF80FAB8
System RPA0R As UInteger Volatile Absolute $BF80FB00
System RPA1R As UInteger Volatile Absolute $BF80FB04
System RPA2R As UInteger Volatile Absolute $BF80FB08
System RPA3R As UInteger Volatile Absolute $BF80FB0C
System RPA4R As UInteger Volatile Absolute $BF80FB10
System RPB0R As UInteger Volatile Absolute $BF80FB2C
System RPB1R As UInteger Volatile Absolute $BF80FB30
System RPB2R As UInteger Volatile Absolute $BF80FB34
System RPB3R As UInteger Volatile Absolute $BF80FB38
System RPB4R As UInteger Volatile Absolute $BF80FB3C
System RPB5R As UInteger Volatile Absolute $BF80FB40
System RPB6R As UInteger Volatile Absolute $BF80FB44
System RPB7R As UInteger Volatile Absolute $BF80FB48
System RPB8R As UInteger Volatile Absolute $BF80FB4C
System RPB9R As UInteger Volatile Absolute $BF80FB50
System RPB10R As UInteger Volatile Absolute $BF80FB54
System RPB11R As UInteger Volatile Absolute $BF80FB58
System RPB13R As UInteger Volatile Absolute $BF80FB60
System RPB14R As UInteger Volatile Absolute $BF80FB64
System RPB15R As UInteger Volatile Absolute $BF80FB68

' system registers of the C program
System reg0 As UInteger Volatile Absolute $A0000000
System reg1 As UInteger Volatile Absolute $A0000004
System a0 As UInteger Volatile Absolute $A0000008
System a1 As UInteger Volatile Absolute $A000000C
System a2 As UInteger Volatile Absolute $A0000010

' register bits
Public Dim TRISA0 As TRISA.0
Public Dim RA0 As PORTA.0
Public Dim LATA0 As LATA.0
Public Dim TRISA1 As TRISA.1
Public Dim RA1 As PORTA.1
Public Dim LATA1 As LATA.1
Public Dim TRISA2 As TRISA.2
Public Dim RA2 As PORTA.2
Public Dim LATA2 As LATA.2
Public Dim TRISA3 As TRISA.3
Public Dim RA3 As PORTA.3
Public Dim LATA3 As LATA.3
Public Dim TRISA4 As TRISA.4
Public Dim RA4 As PORTA.4
Public Dim LATA4 As LATA.4
Public Dim TRISB0 As TRISB.0
Public Dim RB0 As PORTB.0
Public Dim LATB0 As LATB.0
Public Dim TRISB1 As TRISB.1
Public Dim RB1 As PORTB.1
Public Dim LATB1 As LATB.1
Public Dim TRISB2 As TRISB.2
Public Dim RB2 As PORTB.2
Public Dim LATB2 As LATB.2
Public Dim TRISB3 As TRISB.3
Public Dim RB3 As PORTB.3
Public Dim LATB3 As LATB.3
Public Dim TRISB4 As TRISB.4
Public Dim RB4 As PORTB.4
Public Dim LATB4 As LATB.4
Public Dim TRISB5 As TRISB.5
Public Dim RB5 As PORTB.5
Public Dim LATB5 As LATB.5
Public Dim TRISB6 As TRISB.6
Public Dim RB6 As PORTB.6
Public Dim LATB6 As LATB.6
Public Dim TRISB7 As TRISB.7
Public Dim RB7 As PORTB.7
Public Dim LATB7 As LATB.7
Public Dim TRISB8 As TRISB.8
Public Dim RB8 As PORTB.8
Public Dim LATB8 As LATB.8
Public Dim TRISB9 As TRISB.9
Public Dim RB9 As PORTB.9
Public Dim LATB9 As LATB.9
Public Dim TRISB10 As TRISB.10
Public Dim RB10 As PORTB.10
Public Dim LATB10 As LATB.10
Public Dim TRISB11 As TRISB.11
Public Dim RB11 As PORTB.11
Public Dim LATB11 As LATB.11
Public Dim TRISB12 As TRISB.12
Public Dim RB12 As PORTB.12
Public Dim LATB12 As LATB.12
Public Dim TRISB13 As TRISB.13
Public Dim RB13 As PORTB.13
Public Dim LATB13 As LATB.13
Public Dim TRISB14 As TRISB.14
Public Dim RB14 As PORTB.14
Public Dim LATB14 As LATB.14
Public Dim TRISB15 As TRISB.15
Public Dim RB15 As PORTB.15
Public Dim LATB15 As LATB.15
Public Dim T1ON As T1CON.15
Public Dim T2ON As T2CON.15
Public Dim T3ON As T3CON.15
Public Dim T4ON As T4CON.15
Public Dim T5ON As T5CON.15
Public Dim MVEC As INTCON.12
Public Dim SLPEN As OSCCON.4
Public Dim POR As RCON.0
Public Dim BOR As RCON.1
Public Dim WDTO As RCON.4
Public Dim ADON As AD1CON1.15
Public Dim ASAM As AD1CON1.2
Public Dim SAMP As AD1CON1.1
Public Dim DONE As AD1CON1.0
Public Dim U1ON As U1MODE.15
Public Dim U1URXEN As U1STA.12
Public Dim U1UTXEN As U1STA.10
Public Dim U1UTXBF As U1STA.9
Public Dim U1TRMT As U1STA.8
Public Dim U1OERR As U1STA.1
Public Dim U1URXDA As U1STA.0
Public Dim U2ON As U2MODE.15
Public Dim U2URXEN As U2STA.12
Public Dim U2UTXEN As U2STA.10
Public Dim U2UTXBF As U2STA.9
Public Dim U2TRMT As U2STA.8
Public Dim U2OERR As U2STA.1
Public Dim U2URXDA As U2STA.0

' configuration settings: Config NAME = VALUE writes CONFIG NAME = VALUE
Public Config FPLLIDIV(FPLLIDIV) = {DIV_1, DIV_2, DIV_3, DIV_4, DIV_5, DIV_6, DIV_10, DIV_12}
Public Config FPLLMUL(FPLLMUL) = {MUL_15, MUL_16, MUL_17, MUL_18, MUL_19, MUL_20, MUL_21, MUL_24}
Public Config FPLLODIV(FPLLODIV) = {DIV_1, DIV_2, DIV_4, DIV_8, DIV_16, DIV_32, DIV_64, DIV_256}
Public Config FNOSC(FNOSC) = {FRC, FRCPLL, PRI, PRIPLL, SOSC, LPRC, FRCDIV16, FRCDIV}
Public Config FSOSCEN(FSOSCEN) = {OFF, ON}
Public Config IESO(IESO) = {OFF, ON}
Public Config POSCMOD(POSCMOD) = {EC, XT, HS, OFF}
Public Config OSCIOFNC(OSCIOFNC) = {ON, OFF}
Public Config FPBDIV(FPBDIV) = {DIV_1, DIV_2, DIV_4, DIV_8}
Public Config FCKSM(FCKSM) = {CSECME, CSECMD, CSDCMD}
Public Config WDTPS(WDTPS) = {PS1, PS2, PS4, PS8, PS16, PS32, PS64, PS128, PS256, PS512, PS1024, PS2048, PS4096, PS8192, PS16384, PS32768, PS65536, PS131072, PS262144, PS524288, PS1048576}
Public Config FWDTEN(FWDTEN) = {OFF, ON}
Public Config ICESEL(ICESEL) = {ICS_PGx1, ICS_PGx2, ICS_PGx3, ICS_PGx4}
Public Config PWP(PWP) = {OFF, ON}
Public Config BWP(BWP) = {OFF, ON}
Public Config CP(CP) = {OFF, ON}
Public Config JTAGEN(JTAGEN) = {OFF, ON}
Public Config PMDL1WAY(PMDL1WAY) = {OFF, ON}
Public Config IOL1WAY(IOL1WAY) = {OFF, ON}

End Module
